// SPDX-License-Identifier: MIT
#include "kalviron/usertv/t_input_boolean.h"

#include "kalviron/usertv/line_text.h"

namespace kalviron {

const TStreamRec RInputBoolean = MakeStreamRec<TInputBoolean>(104);

TInputBoolean::TInputBoolean(TStream& s)
    : TInputLinePack(s), FieldName(ReadCountedString<FNStr::Capacity>(s)) {}

std::uint16_t TInputBoolean::DataSize() {
    return 1;
}

void TInputBoolean::GetData(void* rec) {
    const bool yes = !Data.empty() && (Data[0] == 'Y' || Data[0] == 'y');
    *static_cast<std::uint8_t*>(rec) = yes ? 1 : 0;
}

void TInputBoolean::SetData(const void* rec) {
    ShowValueText(*this, *static_cast<const std::uint8_t*>(rec) != 0 ? "Y" : "N");
}

bool TInputBoolean::Valid(std::uint16_t command) {
    TInputLinePack::Valid(command);
    if (Data == "Y" || Data == "y" || Data == "N" || Data == "n") return true;
    ShowError(FieldMessage(FieldName.view(), " must be Y or N.  Please re-enter."));
    return false;
}

void TInputBoolean::Store(TStream& s) const {
    TInputLinePack::Store(s);
    WriteCountedString(s, FieldName);
}

}  // namespace kalviron
