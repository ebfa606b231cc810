// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "kalviron/framework/streams/t_stream_rec.h"
#include "kalviron/usertv/t_numeric_line.h"

namespace kalviron {

// A numeric line for a 16-bit signed number (see TNumericLine).
class TInputInteger : public TNumericLine<std::int16_t> {
  public:
    using TNumericLine::TNumericLine;    // (bounds, maxLen, allCaps)
    explicit TInputInteger(TStream& s);  // Load
};

extern const TStreamRec RInputInteger;

}  // namespace kalviron
