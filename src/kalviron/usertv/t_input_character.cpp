// SPDX-License-Identifier: MIT
#include "kalviron/usertv/t_input_character.h"

#include "kalviron/base/ascii_case.h"
#include "kalviron/usertv/line_text.h"

namespace kalviron {

const TStreamRec RInputCharacter = MakeStreamRec<TInputCharacter>(106);

TInputCharacter::TInputCharacter(TStream& s) : TInputLine(s) {
    s.Read(&ValidChars, sizeof ValidChars);
    ErrMsg = ReadCountedString<String60::Capacity>(s);
    MakeCap = s.ReadU8() != 0;
}

std::uint16_t TInputCharacter::DataSize() {
    return 1;
}

void TInputCharacter::GetData(void* rec) {
    *static_cast<std::uint8_t*>(rec) = Data.empty() ? 0 : static_cast<std::uint8_t>(Data[0]);
}

void TInputCharacter::SetData(const void* rec) {
    ReplaceLineText(*this, std::string(1, *static_cast<const char*>(rec)));
}

bool TInputCharacter::Valid(std::uint16_t) {
    if (MakeCap && !Data.empty()) Data[0] = AsciiUpper(Data[0]);
    if (Data.size() == 1 && ValidChars.contains(static_cast<std::uint8_t>(Data[0]))) return true;
    ShowError(ErrMsg.view());
    return false;
}

void TInputCharacter::Store(TStream& s) const {
    TInputLine::Store(s);
    s.Write(&ValidChars, sizeof ValidChars);
    WriteCountedString(s, ErrMsg);
    s.WriteU8(MakeCap ? 1 : 0);
}

}  // namespace kalviron
