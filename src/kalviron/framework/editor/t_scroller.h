// SPDX-License-Identifier: MIT
#pragma once

#include "kalviron/framework/views/t_view.h"

namespace kalviron {

class TScrollBar;

// A view onto a larger area: Delta is the area's point shown at the view's top left, Limit the
// area's size. The scroll bars (either may be null; the owner's subviews, not owned) show Delta
// and move it: a change of a bar's value scrolls the view. The arrows, PgUp and PgDn, Home and
// End (Ctrl+PgUp and Ctrl+PgDn: the area's top and bottom) scroll a plain scroller, and so does
// the mouse wheel over it, three lines a turn.
class TScroller : public TView {
  public:
    static constexpr int kWheelLines = 3;

    TScroller(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar);

    void ChangeBounds(const TRect& bounds) override;
    const TPalette* GetPalette() const override;  // normal and selected text of the window
    void HandleEvent(TEvent& event) override;
    void SetState(std::uint16_t state, bool enable) override;

    // Shows the area from (x, y), kept within the limit; redraws on a change.
    void ScrollTo(int x, int y);
    // The area's size; Delta is kept within it.
    void SetLimit(int x, int y);
    // Told after Delta changed (by the bars, ScrollTo or SetLimit): redraws.
    virtual void ScrollDraw();

    TScrollBar* HScrollBar;
    TScrollBar* VScrollBar;
    TPoint Delta;
    TPoint Limit;
    // Whether the keys above scroll (a view that moves a cursor by them says no).
    bool KeysScroll = true;

  protected:
    // A key that scrolls a plain scroller; true when it was one.
    bool ScrollByKey(std::uint16_t keyCode);
    // Scrolls by the wheel of `event` (an evMouseWheel).
    void ScrollByWheel(const TEvent& event);

  private:
    void SetBarParams();
    bool drawLock_ = false;  // Delta follows the bars while this sets them
};

}  // namespace kalviron
