/*
 * Edits a 4K-aligned address as hex text, while the dialog record holds its 16-bit block number.
 * Both directions go through the tables of hex_tables.h, which must be filled first.
 */
#include "dialog/t_nc_start_line.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "dialog/hex_tables.h"
#include "framework/controls/message_box.h"
#include "usertv/line_text.h"

namespace {

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

}  // namespace

TNCStartLine::TNCStartLine(const TRect& R) : TInputLinePack(R, 6, true) {}

std::uint16_t TNCStartLine::DataSize() {
    return 2;
}

void TNCStartLine::GetData(void* Rec) {
    const auto value = static_cast<std::uint32_t>(HexToLongInt(String255(Data)));
    // Drops the three low digits: "0A0000" gives block 0A0h.
    const auto block = static_cast<std::uint16_t>((value >> 12) & 0xFFF);
    std::memcpy(Rec, &block, sizeof block);
}

void TNCStartLine::SetData(const void* Rec) {
    std::uint16_t v = 0;
    std::memcpy(&v, Rec, sizeof v);
    // Digits go in at the front, lowest first: 0A0h makes "0000", "A0000", then "0A0000".
    std::string text = "000";
    text.insert(text.begin(), HexStrArray[v & 0x0F]);
    text.insert(text.begin(), HexStrArray[(v & 0xF0) >> 4]);
    text.insert(text.begin(), HexStrArray[(v & 0xF00) >> 8]);
    // The cursor and the selection stay where they are.
    ReplaceLineText(*this, text);
    DrawView();
}

bool TNCStartLine::Valid(std::uint16_t Command) {
    bool result = TInputLinePack::Valid(Command);
    // Must precede the alignment test, as HexToLongInt reads other characters as 0. Empty text
    // passes both.
    if (!std::all_of(Data.begin(), Data.end(), IsHexDigit)) {
        MessageBox(kInvalidHexMessage, mfError | mfOKButton);
        return false;
    }
    if ((HexToLongInt(String255(Data)) & 0xFFF) != 0) {
        MessageBox(kNot4KMessage, mfError | mfOKButton);
        result = false;
    }
    return result;
}
