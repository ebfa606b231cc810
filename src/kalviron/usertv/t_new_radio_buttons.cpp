// SPDX-License-Identifier: MIT
#include "kalviron/usertv/t_new_radio_buttons.h"

namespace kalviron {

// Answers a request for the help context with the view's own HelpCtx.
const TStreamRec RNewRadioButtons = MakeStreamRec<TNewRadioButtons>(112);

std::uint16_t TNewRadioButtons::GetHelpCtx() {
    return HelpCtx;
}

}  // namespace kalviron
