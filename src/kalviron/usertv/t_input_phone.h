// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "kalviron/framework/streams/t_stream_rec.h"
#include "kalviron/usertv/t_input_line_pack.h"

namespace kalviron {

// A packed line for a telephone number (maximum length 12), given a dash as its 4th and 8th
// character; brackets go. It never refuses. Data and stream form are the packed line's.
class TInputPhone : public TInputLinePack {
  public:
    using TInputLinePack::TInputLinePack;  // (bounds, maxLen, allCaps) and Load

    bool Valid(std::uint16_t command) override;
};

extern const TStreamRec RInputPhone;

}  // namespace kalviron
