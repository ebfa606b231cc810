// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "kalviron/framework/controls/t_input_line.h"
#include "kalviron/framework/streams/t_stream_rec.h"

namespace kalviron {

// An input line whose text is turned to capitals ("a" to "z" only) when it is validated and
// whenever it is given data. It does not trim. Its stream form is the input line's.
class TInputLineUC : public TInputLine {
  public:
    using TInputLine::TInputLine;  // (bounds, maxLen) and Load

    // The input line's SetData, then capitals, drawn at once.
    void SetData(const void* rec) override;
    // Capitals in place; always true; not redrawn.
    bool Valid(std::uint16_t command) override;
};

extern const TStreamRec RInputLineUC;

}  // namespace kalviron
