// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "kalviron/registers/start_address.h"
#include "kalviron/usertv/t_input_line_pack.h"

namespace kalviron {

// The start address of a non-cacheable region: up to six hex digits of a byte address below
// 16 MB, a multiple of 4 KB. Its data is the 16-bit block number (address / 4096, 0 to 4095).
class TNCStartLine : public TInputLinePack {
  public:
    explicit TNCStartLine(const TRect& R);

    std::uint16_t DataSize() override;       // 2
    void GetData(void* Rec) override;        // address bits 23-12 of the text's value
    void SetData(const void* Rec) override;  // three digits of the block number, then "000"
    // Trims and capitalises the text, then refuses (after one message) text that is not hex
    // or not a multiple of 4 KB. An empty text passes. The command is not looked at.
    bool Valid(std::uint16_t Command) override;
};

// The two messages of the field are the start-address rules' own.

}  // namespace kalviron
