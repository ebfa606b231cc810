// SPDX-License-Identifier: MIT
#include "kalviron/usertv/t_work_button.h"

namespace kalviron {

const TStreamRec RWorkButton = MakeStreamRec<TWorkButton>(113);

void TWorkButton::HandleEvent(TEvent& event) {
    TButton::HandleEvent(event);
    // Only the command number counts, not who sent it.
    if (event.What == evCommand && event.Message.Command == Command) {
        DoTheWork();
        ClearEvent(event);
    }
}

void TWorkButton::DoTheWork() {}

}  // namespace kalviron
