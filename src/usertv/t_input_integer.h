#pragma once

#include <cstdint>

#include "base/counted_string.h"
#include "framework/streams/t_stream_rec.h"
#include "usertv/t_input_line_pack.h"

// A packed line for a 16-bit signed number from Low to High, typed in decimal or as "$" and
// hexadecimal digits; an empty text counts as 0. Messages name the field by FieldName.
// Data: the value, 2 bytes little-endian. Stream: the packed line's data, then Low, High
// (2 bytes each) and FieldName (16 bytes).
class TInputInteger : public TInputLinePack {
  public:
    using TInputLinePack::TInputLinePack;  // (bounds, maxLen, allCaps)
    explicit TInputInteger(TStream& s);    // Load

    std::uint16_t DataSize() override;
    // The text's value (0 when it is no number), without a range check.
    void GetData(void* rec) override;
    // The value's decimal text; the cursor and the selection stay, no redraw.
    void SetData(const void* rec) override;
    // Packs the text, then refuses (with one message) a text that is no number or out of range.
    bool Valid(std::uint16_t command) override;
    void Store(TStream& s) const override;

    std::int16_t Low = 0;
    std::int16_t High = 0;
    FNStr FieldName;
};

extern const TStreamRec RInputInteger;
