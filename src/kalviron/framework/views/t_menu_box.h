// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "kalviron/framework/views/t_menu_view.h"

namespace kalviron {

// A dropped-down menu: its items in a single-line frame, each with its key text at the right
// and a submenu marked by an arrow, separators as lines across. The menu bar opens, runs and
// closes it; it never takes the focus of its own accord.
class TMenuBox : public TMenuView {
  public:
    // The box for `items` (not owned; they outlive it) with its top-left corner at `where`,
    // moved left and up as far as it must to fit in `limits`.
    TMenuBox(const std::vector<TMenuItem>& items, TPoint where, const TRect& limits);

    // The box's size for `items`: the widest name and key text, and a row for each item.
    static TPoint SizeFor(const std::vector<TMenuItem>& items);
    // `size` at `where`, moved left and up to fit in `limits` (never left of or above it).
    static TRect Place(TPoint where, TPoint size, const TRect& limits);

    void Draw() override;
    TRect ItemBounds(int index) const override;
    // When the owner's size changes the box is placed again from where it was wanted, so it
    // stays wholly on the owner and comes back when there is room.
    void CalcBounds(TRect& bounds, TPoint delta) override;

  private:
    TPoint wanted_;
};

}  // namespace kalviron
