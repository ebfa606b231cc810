// SPDX-License-Identifier: MIT
#include "kalviron/usertv/t_input_line_uc.h"

#include "kalviron/usertv/line_text.h"
#include "kalviron/usertv/text_rules.h"

namespace kalviron {

// Both data set from a record and validated text get their capitals through Valid.
const TStreamRec RInputLineUC = MakeStreamRec<TInputLineUC>(100);

void TInputLineUC::SetData(const void* rec) {
    TInputLine::SetData(rec);
    Valid(cmValid);
    // Valid does not redraw, so this has to follow it.
    DrawView();
}

bool TInputLineUC::Valid(std::uint16_t) {
    ReplaceLineText(*this, UpCaseAscii(Data));
    return true;
}

}  // namespace kalviron
