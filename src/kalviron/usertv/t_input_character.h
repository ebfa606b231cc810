// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "kalviron/base/char_set.h"
#include "kalviron/base/counted_string.h"
#include "kalviron/framework/controls/t_input_line.h"
#include "kalviron/framework/streams/t_stream_rec.h"

namespace kalviron {

// A line for one character of ValidChars; anything else is refused with ErrMsg. Its creator
// builds it with the input line's constructor (maximum length 1) and fills the fields.
// Data: one byte. Stream: the input line's data, then ValidChars (32 bytes), ErrMsg (61 bytes)
// and MakeCap (1 byte).
class TInputCharacter : public TInputLine {
  public:
    using TInputLine::TInputLine;          // (bounds, maxLen)
    explicit TInputCharacter(TStream& s);  // Load

    std::uint16_t DataSize() override;
    bool DataIsText() override { return false; }  // the character's byte
    // The first character; 0 for an empty text.
    void GetData(void* rec) override;
    // The text becomes the one character of the record (0 included); no redraw, the cursor and
    // the selection stay.
    void SetData(const void* rec) override;
    bool Valid(std::uint16_t command) override;
    void Store(TStream& s) const override;

    CharSet ValidChars;
    String60 ErrMsg;  // CP437: from UTF-8 with AssignUtf8 (utf8_text.h)
    bool MakeCap = false;
};

extern const TStreamRec RInputCharacter;

}  // namespace kalviron
