// SPDX-License-Identifier: MIT
#include "kalviron/usertv/t_input_date.h"

#include <string>

#include "kalviron/usertv/line_text.h"
#include "kalviron/usertv/text_rules.h"

namespace kalviron {

const TStreamRec RInputDate = MakeStreamRec<TInputDate>(108);

TInputDate::TInputDate(TStream& s)
    : TInputLinePack(s), FName(ReadCountedString<String20::Capacity>(s)) {}

bool TInputDate::Valid(std::uint16_t) {
    switch (CheckDateText(Data)) {
        case DateVerdict::Accepted:
            return true;
        case DateVerdict::Emptied:
            ReplaceLineText(*this, "");
            return true;
        case DateVerdict::Refused:
            break;
    }
    std::string text = "Date entered for ";
    text += FName.view();
    text += " is not valid.";
    ShowError(text);
    return false;
}

void TInputDate::Store(TStream& s) const {
    TInputLinePack::Store(s);
    WriteCountedString(s, FName);
}

}  // namespace kalviron
