// SPDX-License-Identifier: MIT
#include "kalviron/usertv/t_new_check_boxes.h"

namespace kalviron {

// Answers a request for the help context with the view's own HelpCtx.
const TStreamRec RNewCheckBoxes = MakeStreamRec<TNewCheckBoxes>(111);

std::uint16_t TNewCheckBoxes::GetHelpCtx() {
    return HelpCtx;
}

}  // namespace kalviron
