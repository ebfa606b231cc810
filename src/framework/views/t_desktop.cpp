/*
 * Fills the desktop with a background that grows with it, inserted ahead of later views, and moves
 * the focus on cmNext or cmPrev only if no subview consumed the command first.
 */
#include "kalviron/framework/views/t_desktop.h"

#include <memory>

#include "kalviron/framework/views/t_background.h"

TDeskTop::TDeskTop(const TRect& bounds) : TGroup(bounds) {
    GrowMode = gfGrowHiX | gfGrowHiY;
    Background = Insert(std::make_unique<TBackground>(GetExtent(), DefaultPattern));
}

void TDeskTop::HandleEvent(TEvent& event) {
    TGroup::HandleEvent(event);
    if (event.What != evCommand) return;
    if (event.Message.Command == cmNext) {
        FocusNext(false);
        ClearEvent(event);
    } else if (event.Message.Command == cmPrev) {
        FocusNext(true);
        ClearEvent(event);
    }
}
