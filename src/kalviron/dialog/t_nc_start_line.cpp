// SPDX-License-Identifier: MIT
#include "kalviron/dialog/t_nc_start_line.h"

#include <cstring>
#include <string>

#include "kalviron/dialog/hex_tables.h"
#include "kalviron/framework/controls/message_box.h"
#include "kalviron/usertv/line_text.h"

namespace kalviron {

// Edits a region's start address as hex text, while the dialog's data transfer sees only a 16-bit
// block number. SetData turns the number into text, GetData turns it back, and Valid keeps out
// text that GetData could not represent faithfully.
TNCStartLine::TNCStartLine(const TRect& R) : TInputLinePack(R, 6, true) {}

std::uint16_t TNCStartLine::DataSize() {
    return 2;
}

// The text "1A3000" has the value 1A3000h and is stored as block 1A3h; the low 12 bits are
// dropped.
void TNCStartLine::GetData(void* Rec) {
    const auto value = static_cast<std::uint32_t>(HexToLongInt(String255::FromCp437Bytes(Data)));
    const std::uint16_t block = BlockOfAddress(value);
    std::memcpy(Rec, &block, sizeof block);
}

void TNCStartLine::SetData(const void* Rec) {
    std::uint16_t v = 0;
    std::memcpy(&v, Rec, sizeof v);
    const std::string text = StartAddressText(v);
    // The cursor and the selection stay where they are.
    ReplaceLineText(*this, text);
    DrawView();
}

bool TNCStartLine::Valid(std::uint16_t Command) {
    // Runs first because it trims and capitalises Data, which the check below then reads.
    const bool result = TInputLinePack::Valid(Command);
    const StartAddressFault fault = CheckStartAddress(Data);
    if (fault != StartAddressFault::None) {
        MessageBox(StartAddressMessage(fault), mfError | mfOKButton);
        return false;
    }
    // The base class's own refusal still counts when the address is good.
    return result;
}

}  // namespace kalviron
