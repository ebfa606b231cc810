// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "kalviron/framework/views/t_menu_view.h"

namespace kalviron {

// A dropped-down menu: its items in a single-line frame, each with its key text at the right
// and a submenu marked by an arrow, separators as lines across. A menu with more items than
// the screen has rows shows as many as fit, scrolled to keep the highlighted one in sight, with
// an arrow on the frame where more are hidden. The menu bar opens, runs and closes it; it never
// takes the focus of its own accord.
class TMenuBox : public TMenuView {
  public:
    // The box for `items` (not owned; they outlive it) with its top-left corner at `where`,
    // moved left and up as far as it must to fit in `limits`.
    TMenuBox(const std::vector<TMenuItem>& items, TPoint where, const TRect& limits);

    // The box's size for `items`: the widest name and key text, and a row for each item.
    static TPoint SizeFor(const std::vector<TMenuItem>& items);
    // `size` at `where`, moved left and up to fit in `limits` (never left of or above it), and
    // no taller than `limits` while it keeps one item's row.
    static TRect Place(TPoint where, TPoint size, const TRect& limits);

    void Draw() override;
    TRect ItemBounds(int index) const override;
    // When the owner's size changes the box is placed again from where it was wanted, so it
    // stays wholly on the owner and comes back when there is room.
    void CalcBounds(TRect& bounds, TPoint delta) override;
    // The first item shown: 0 unless the box is shorter than its items.
    int FirstShown() const { return first_; }
    // Items are hidden above the first shown, or below the last.
    bool HidesAbove() const { return first_ > 0; }
    bool HidesBelow() const { return first_ + Rows() < static_cast<int>(Items().size()); }

  protected:
    void CurrentChanged() override;

  private:
    int Rows() const { return Size.y - 2; }
    // Scrolls so that the highlighted item is one of `rows` shown.
    void ShowCurrent(int rows);

    TPoint wanted_;
    int first_ = 0;
};

}  // namespace kalviron
