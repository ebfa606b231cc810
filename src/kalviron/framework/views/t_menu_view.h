// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "kalviron/framework/views/t_menu_item.h"
#include "kalviron/framework/views/t_view.h"

namespace kalviron {

// What the menu bar and its drop-down boxes share: a row of items (not owned: the bar owns the
// tree), the highlighted one, and finding items by place, hot letter and direction.
// Palette: 1 normal, 2 hot letter, 3 highlighted, 4 highlighted hot letter, 5 disabled, 6 the
// bar's empty row (application entries 2 to 7, the status line's colours and the bar's).
class TMenuView : public TView {
  public:
    const TPalette* GetPalette() const override;
    // The highlighted item's context, for the status line's hint; the view's own when none is.
    std::uint16_t GetHelpCtx() override;
    // Redraws on cmCommandSetChanged, moving the highlight off an item that became disabled.
    void HandleEvent(TEvent& event) override;

    const std::vector<TMenuItem>& Items() const { return *items_; }
    int Current() const { return current_; }  // -1: none
    void SetCurrent(int index);               // redraws; any index out of range is none
    // The item at `local`, -1 for none.
    int ItemAt(TPoint local) const;
    // Where item `index` is drawn, in the view's coordinates.
    virtual TRect ItemBounds(int index) const = 0;

    // The next enabled item after `from` going by `step` (+1 or -1), wrapping; -1 when none is.
    // From -1 it finds the first (or the last, stepping back).
    int NextEnabled(int from, int step) const;
    // The enabled item with hot letter `letter`, -1 for none.
    int FindHotLetter(char letter) const;

  protected:
    TMenuView(const TRect& bounds, const std::vector<TMenuItem>* items);
    void SetItems(const std::vector<TMenuItem>* items);
    // After the highlight moved, before the view redraws.
    virtual void CurrentChanged() {}

    // The colours of an item as drawn: its text and hot letter.
    std::uint16_t ItemColors(int index);

  private:
    const std::vector<TMenuItem>* items_;
    int current_ = -1;
};

}  // namespace kalviron
