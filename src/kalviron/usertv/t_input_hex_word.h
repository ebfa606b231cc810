// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "kalviron/framework/streams/t_stream_rec.h"
#include "kalviron/usertv/t_input_word.h"

namespace kalviron {

// A word line typed as hexadecimal digits (no "$"), from Low to High. Its fields, data size and
// stream form are the word line's.
class TInputHexWord : public TInputWord {
  public:
    using TInputWord::TInputWord;  // (bounds, maxLen, allCaps) and Load

    // HexValue of the text.
    void GetData(void* rec) override;
    // Four hexadecimal digits, e.g. "00AF"; the cursor and the selection stay, no redraw.
    void SetData(const void* rec) override;
    bool Valid(std::uint16_t command) override;

    // Every character a hexadecimal digit (true for the empty text).
    bool ValidHexStr() const;
    // The text's value in 16 bits (the last four digits count); 0 when it is not hexadecimal.
    std::uint16_t HexValue() const;
};

extern const TStreamRec RInputHexWord;

}  // namespace kalviron
