// SPDX-License-Identifier: MIT
#include "kalviron/usertv/t_input_phone.h"

#include "kalviron/usertv/line_text.h"
#include "kalviron/usertv/text_rules.h"

namespace kalviron {

// Packs the number, then places its dashes: "5551234567" becomes "555-123-4567".
const TStreamRec RInputPhone = MakeStreamRec<TInputPhone>(110);

bool TInputPhone::Valid(std::uint16_t command) {
    TInputLinePack::Valid(command);
    // The dashes go by position, so leading blanks must be gone.
    ReplaceLineText(*this, FormatPhone(Data));
    return true;
}

}  // namespace kalviron
