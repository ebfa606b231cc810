// SPDX-License-Identifier: MIT
#include "kalviron/framework/editor/t_scroller.h"

#include <algorithm>
#include <utility>

#include "kalviron/framework/controls/t_scroll_bar.h"
#include "kalviron/framework/terminal/keys.h"

namespace kalviron {

// Keeps a window onto a larger area in step with up to two scroll bars. Keys, the wheel and limit
// changes all go through ScrollTo, which clamps the wanted point, stores it in Delta, passes it to
// the bars and calls ScrollDraw if it moved. In the other direction, a bar's broadcast reaches
// HandleEvent, which copies the bars' values into Delta. drawLock_ keeps the two directions from
// feeding each other.
TScroller::TScroller(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar)
    : TView(bounds), HScrollBar(hScrollBar), VScrollBar(vScrollBar) {
    Options |= ofSelectable;
    EventMask |= evBroadcast | evMouseWheel;
    GrowMode = gfGrowHiX | gfGrowHiY;
}

const TPalette* TScroller::GetPalette() const {
    static const TPalette palette("\x06\x07");
    return &palette;
}

void TScroller::ChangeBounds(const TRect& bounds) {
    // The bounds go first because the clamping and the bars' ranges are worked out from Size. The
    // closing DrawView is needed since SetLimit redraws only when Delta moves.
    SetBounds(bounds);
    SetLimit(Limit.x, Limit.y);
    DrawView();
}

void TScroller::SetState(std::uint16_t state, bool enable) {
    TView::SetState(state, enable);
    if ((state & (sfActive | sfSelected)) == 0) return;
    // The bars show while their window is active.
    const bool shown = GetState(sfActive) && GetState(sfSelected);
    for (TScrollBar* bar : {HScrollBar, VScrollBar}) {
        if (bar == nullptr) continue;
        if (shown) {
            bar->Show();
        } else {
            bar->Hide();
        }
    }
}

void TScroller::SetBarParams() {
    // HandleEvent ignores bar broadcasts while this is set. Otherwise one sent by the horizontal
    // bar would copy the vertical bar's old value into Delta before that bar had been updated.
    drawLock_ = true;
    if (HScrollBar != nullptr) {
        HScrollBar->SetParams(Delta.x, 0, std::max(0, Limit.x - Size.x), std::max(1, Size.x - 1),
                              1);
    }
    if (VScrollBar != nullptr) {
        VScrollBar->SetParams(Delta.y, 0, std::max(0, Limit.y - Size.y), std::max(1, Size.y - 1),
                              1);
    }
    drawLock_ = false;
}

void TScroller::ScrollTo(int x, int y) {
    // With Limit.y 100 and Size.y 20 the largest y is 80, so 95 becomes 80. An area smaller than
    // the view stays at 0.
    const TPoint wanted{std::clamp(x, 0, std::max(0, Limit.x - Size.x)),
                        std::clamp(y, 0, std::max(0, Limit.y - Size.y))};
    const bool moved = wanted != Delta;
    Delta = wanted;
    // Done even when Delta stays put, since Limit or Size may have changed the bars' ranges.
    SetBarParams();
    if (moved) ScrollDraw();
}

void TScroller::SetLimit(int x, int y) {
    Limit = {std::max(0, x), std::max(0, y)};
    ScrollTo(Delta.x, Delta.y);
}

void TScroller::ScrollDraw() {
    DrawView();
}

bool TScroller::ScrollByKey(std::uint16_t keyCode) {
    // One row less than the height, so a row of the old page stays visible: 20 rows move by 19.
    const int page = std::max(1, Size.y - 1);
    switch (keyCode) {
        case kbUp:
            ScrollTo(Delta.x, Delta.y - 1);
            return true;
        case kbDown:
            ScrollTo(Delta.x, Delta.y + 1);
            return true;
        case kbLeft:
            ScrollTo(Delta.x - 1, Delta.y);
            return true;
        case kbRight:
            ScrollTo(Delta.x + 1, Delta.y);
            return true;
        case kbPgUp:
            ScrollTo(Delta.x, Delta.y - page);
            return true;
        case kbPgDn:
            ScrollTo(Delta.x, Delta.y + page);
            return true;
        case kbHome:
            ScrollTo(0, Delta.y);
            return true;
        case kbEnd:
            // Deliberately past the last valid position; ScrollTo brings it back to Limit.x -
            // Size.x.
            ScrollTo(Limit.x, Delta.y);
            return true;
        case kbCtrlPgUp:
            ScrollTo(Delta.x, 0);
            return true;
        case kbCtrlPgDn:
            ScrollTo(Delta.x, Limit.y);
            return true;
        default:
            return false;
    }
}

void TScroller::ScrollByWheel(const TEvent& event) {
    const int step = (event.Mouse.Buttons & mbWheelUp) != 0 ? -kWheelLines : kWheelLines;
    ScrollTo(Delta.x, Delta.y + step);
}

void TScroller::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    switch (event.What) {
        case evMouseWheel:
            ScrollByWheel(event);
            ClearEvent(event);
            break;
        case evKeyDown:
            // A scrolling key is consumed even at the edge, where nothing moves, because
            // ScrollByKey reports the key and not the movement.
            if (KeysScroll && ScrollByKey(event.KeyDown.KeyCode)) ClearEvent(event);
            break;
        case evBroadcast: {
            if (event.Message.Command != cmScrollBarChanged || drawLock_) break;
            const void* source = event.Message.InfoPtr;
            if (source == nullptr || (source != HScrollBar && source != VScrollBar)) break;
            // A missing bar contributes the present Delta, so that axis stays where it is. The
            // broadcast is left uncleared for other views.
            const TPoint bars{HScrollBar != nullptr ? HScrollBar->Value : Delta.x,
                              VScrollBar != nullptr ? VScrollBar->Value : Delta.y};
            if (bars != Delta) {
                Delta = bars;
                ScrollDraw();
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace kalviron
