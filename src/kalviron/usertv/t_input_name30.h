// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "kalviron/framework/streams/t_stream_rec.h"
#include "kalviron/usertv/t_input_line_pack.h"

namespace kalviron {

// A packed line for a person's name (maximum length 30): letters, blanks, apostrophes, commas
// and hyphens, beginning with a letter. "First Last" is rewritten as "Last, First", split at
// the last blank. Data and stream form are the packed line's.
class TInputName30 : public TInputLinePack {
  public:
    using TInputLinePack::TInputLinePack;  // (bounds, maxLen, allCaps) and Load

    bool Valid(std::uint16_t command) override;
};

extern const TStreamRec RInputName30;

}  // namespace kalviron
