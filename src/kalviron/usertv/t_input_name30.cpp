// SPDX-License-Identifier: MIT
#include "kalviron/usertv/t_input_name30.h"

#include <optional>
#include <string>

#include "kalviron/usertv/line_text.h"
#include "kalviron/usertv/text_rules.h"

namespace kalviron {

// Packs the name, checks its characters, then puts the last name first.
const TStreamRec RInputName30 = MakeStreamRec<TInputName30>(109);

bool TInputName30::Valid(std::uint16_t command) {
    // Packing comes first, since a leading blank would fail the letter test.
    const bool answer = TInputLinePack::Valid(command);
    switch (CheckNameText(Data)) {
        case NameVerdict::NoLetterFirst:
            ShowError("A name field must begin with a letter");
            return false;
        case NameVerdict::InvalidChar:
            ShowError("Invalid character in a name field");
            return false;
        case NameVerdict::Accepted:
            break;
    }
    // "A B C" becomes "C, A B"; the comma then keeps a second validation from reordering it again.
    if (const std::optional<std::string> reordered = ReorderName(Data)) {
        ReplaceLineText(*this, *reordered);
    }
    return answer;
}

}  // namespace kalviron
