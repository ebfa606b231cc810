// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "kalviron/framework/controls/t_static_text.h"
#include "kalviron/framework/streams/t_stream_rec.h"

namespace kalviron {

// A static text whose text is exchanged with a data record as a String30 (31 bytes).
class TStaticString30 : public TStaticText {
  public:
    using TStaticText::TStaticText;  // (bounds, text) and the Load from a stream

    std::uint16_t DataSize() override;
    // The length byte and at most 30 characters; the bytes after them are left as they were.
    void GetData(void* rec) override;
    // A length byte beyond 30 (a damaged record) reads as 30. Not redrawn here.
    void SetData(const void* rec) override;
};

extern const TStreamRec RStaticString30;

}  // namespace kalviron
