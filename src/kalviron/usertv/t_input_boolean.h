// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "kalviron/base/counted_string.h"
#include "kalviron/framework/streams/t_stream_rec.h"
#include "kalviron/usertv/t_input_line_pack.h"

namespace kalviron {

// A packed line for a yes/no answer typed as "Y" or "N" (either case). Data: one byte, 1 for
// yes, 0 for no. Stream: the packed line's data, then FieldName (16 bytes).
class TInputBoolean : public TInputLinePack {
  public:
    using TInputLinePack::TInputLinePack;  // (bounds, maxLen, allCaps)
    explicit TInputBoolean(TStream& s);    // Load

    std::uint16_t DataSize() override;
    bool DataIsText() override { return false; }  // a yes/no byte
    // 1 when the text begins with "Y" or "y", else 0.
    void GetData(void* rec) override;
    // "Y" for any byte but 0, "N" for 0; the cursor and the selection stay, no redraw.
    void SetData(const void* rec) override;
    bool Valid(std::uint16_t command) override;
    void Store(TStream& s) const override;

    FNStr FieldName;  // CP437: from UTF-8 with AssignUtf8 (utf8_text.h)
};

extern const TStreamRec RInputBoolean;

}  // namespace kalviron
