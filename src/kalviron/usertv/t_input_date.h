// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "kalviron/base/counted_string.h"
#include "kalviron/framework/streams/t_stream_rec.h"
#include "kalviron/usertv/t_input_line_pack.h"

namespace kalviron {

// A line for a date typed as month, day and year with "/" or "-" between them, or for no date
// at all. Its text is neither trimmed nor capitalised; only a text of separators and blanks is
// rewritten (to empty). Messages name the field by FName. Data: the text, as an input line.
// Stream: the packed line's data, then FName (21 bytes).
class TInputDate : public TInputLinePack {
  public:
    using TInputLinePack::TInputLinePack;  // (bounds, maxLen, allCaps)
    explicit TInputDate(TStream& s);       // Load

    bool Valid(std::uint16_t command) override;
    void Store(TStream& s) const override;

    String20 FName;  // CP437: from UTF-8 with AssignUtf8 (utf8_text.h)
};

extern const TStreamRec RInputDate;

}  // namespace kalviron
