// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "kalviron/framework/streams/t_stream_rec.h"
#include "kalviron/usertv/t_numeric_line.h"

namespace kalviron {

// A numeric line for a 16-bit unsigned number (see TNumericLine).
class TInputWord : public TNumericLine<std::uint16_t> {
  public:
    using TNumericLine::TNumericLine;  // (bounds, maxLen, allCaps)
    explicit TInputWord(TStream& s);   // Load
};

extern const TStreamRec RInputWord;

}  // namespace kalviron
