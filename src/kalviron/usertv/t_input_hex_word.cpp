// SPDX-License-Identifier: MIT
#include "kalviron/usertv/t_input_hex_word.h"

#include <string>

#include "kalviron/usertv/line_text.h"
#include "kalviron/usertv/text_rules.h"

namespace kalviron {

const TStreamRec RInputHexWord = MakeStreamRec<TInputHexWord>(107);

void TInputHexWord::GetData(void* rec) {
    WriteRecordU16(rec, HexValue());
}

void TInputHexWord::SetData(const void* rec) {
    std::string digits = HexWordText(ReadRecordU16(rec));
    // A line shorter than four keeps the value where only leading zeros do not fit.
    const auto room = static_cast<std::size_t>(std::max(MaxLen, 0));
    while (digits.size() > room && digits.size() > 1 && digits.front() == '0') digits.erase(0, 1);
    ShowValueText(*this, digits);
}

bool TInputHexWord::Valid(std::uint16_t /*command*/) {
    // The packed text, checked as hexadecimal rather than by the word line's decimal check.
    PackData();
    if (!ValidHexStr()) {
        ShowError(FieldMessage(FieldName.view(), " is not a hex number.  Re-enter."));
        return false;
    }
    const std::uint16_t value = HexValue();
    if (value < Low || value > High) {
        ShowRangeError(FieldName.view(), Low, High);
        return false;
    }
    return true;
}

bool TInputHexWord::ValidHexStr() const {
    return IsHexText(Data);
}

std::uint16_t TInputHexWord::HexValue() const {
    return HexTextValue(Data);
}

}  // namespace kalviron
