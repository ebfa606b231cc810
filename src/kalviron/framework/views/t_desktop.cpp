// SPDX-License-Identifier: MIT
#include "kalviron/framework/views/t_desktop.h"

#include <memory>

#include "kalviron/framework/views/t_background.h"

namespace kalviron {

TDeskTop::TDeskTop(const TRect& bounds) : TGroup(bounds) {
    GrowMode = gfGrowHiX | gfGrowHiY;
    Background = Insert(std::make_unique<TBackground>(GetExtent(), DefaultPattern));
}

void TDeskTop::HandleEvent(TEvent& event) {
    TGroup::HandleEvent(event);
    if (event.What != evCommand) return;
    const std::uint16_t command = event.Message.Command;
    if (command != cmNext && command != cmPrev) return;
    FocusNext(command == cmPrev);
    ClearEvent(event);
}

}  // namespace kalviron
