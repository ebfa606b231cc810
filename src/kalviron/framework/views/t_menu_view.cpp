// SPDX-License-Identifier: MIT
#include "kalviron/framework/views/t_menu_view.h"

namespace kalviron {

// Keeps one highlight over a list of items owned elsewhere, which must outlive its use here.
// current_ is an index into that list, or -1 for none. Derived views supply ItemBounds, which
// ItemAt searches, and can react to a moved highlight in CurrentChanged.
TMenuView::TMenuView(const TRect& bounds, const std::vector<TMenuItem>* items)
    : TView(bounds), items_(items) {
    EventMask |= evBroadcast;
}

void TMenuView::SetItems(const std::vector<TMenuItem>* items) {
    items_ = items;
    // The old index means nothing in the new list.
    current_ = -1;
}

const TPalette* TMenuView::GetPalette() const {
    static const TPalette palette("\x02\x03\x04\x05\x06\x07");
    return &palette;
}

std::uint16_t TMenuView::GetHelpCtx() {
    if (current_ < 0) return TView::GetHelpCtx();
    return Items()[static_cast<std::size_t>(current_)].HelpCtx;
}

void TMenuView::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.What != evBroadcast || event.Message.Command != cmCommandSetChanged) return;
    if (current_ >= 0 && !Items()[static_cast<std::size_t>(current_)].Enabled()) {
        // Wraps round, and gives -1 when no item is enabled any more.
        current_ = NextEnabled(current_, 1);
        CurrentChanged();
    }
    DrawView();
}

void TMenuView::SetCurrent(int index) {
    if (index < 0 || index >= static_cast<int>(Items().size())) index = -1;
    if (index == current_) return;
    current_ = index;
    // Before the redraw, so that a box has scrolled by the time it is drawn.
    CurrentChanged();
    DrawView();
}

int TMenuView::ItemAt(TPoint local) const {
    for (int i = 0; i < static_cast<int>(Items().size()); ++i) {
        if (ItemBounds(i).Contains(local)) return i;
    }
    return -1;
}

int TMenuView::NextEnabled(int from, int step) const {
    const int n = static_cast<int>(Items().size());
    if (n == 0) return -1;
    // Starts one step outside the list: with 5 items, going down begins at 4 and tries 0 first,
    // going up begins at 0 and tries 4.
    int i = from < 0 ? (step > 0 ? n - 1 : 0) : from;
    for (int tried = 0; tried < n; ++tried) {
        // Adding n mends C++'s negative remainder: -1 % 5 is -1, which becomes 4.
        i = ((i + step) % n + n) % n;
        if (Items()[static_cast<std::size_t>(i)].Enabled()) return i;
    }
    return -1;
}

int TMenuView::FindHotLetter(char letter) const {
    // HotLetter gives 0 for an item without one, so 0 would match such an item.
    if (letter == 0) return -1;
    for (int i = 0; i < static_cast<int>(Items().size()); ++i) {
        const TMenuItem& item = Items()[static_cast<std::size_t>(i)];
        if (item.Enabled() && item.HotLetter() == letter) return i;
    }
    return -1;
}

std::uint16_t TMenuView::ItemColors(int index) {
    const TMenuItem& item = Items()[static_cast<std::size_t>(index)];
    if (!item.Enabled()) return GetColor(0x0505);
    return index == current_ ? GetColor(0x0403) : GetColor(0x0201);
}

}  // namespace kalviron
