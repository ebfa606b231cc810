// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "kalviron/framework/streams/t_stream_rec.h"
#include "kalviron/usertv/t_numeric_line.h"

namespace kalviron {

// A numeric line for a 32-bit signed number (see TNumericLine).
class TInputLongInteger : public TNumericLine<std::int32_t> {
  public:
    using TNumericLine::TNumericLine;        // (bounds, maxLen, allCaps)
    explicit TInputLongInteger(TStream& s);  // Load
};

extern const TStreamRec RInputLongInteger;

}  // namespace kalviron
