// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "kalviron/framework/views/t_group.h"

namespace kalviron {

class TBackground;

// The area between the menu bar and the status line where windows and dialogs run. Its first
// subview is the background; it has no palette, so its subviews map straight into the
// application's. It takes the window commands of the program: cmNext brings the window at the
// back to the front (F6 goes round them all), cmPrev sends the front one to the back (Shift+F6
// goes round the other way), cmTile and cmCascade arrange its tileable windows over the whole
// desktop.
class TDeskTop : public TGroup {
  public:
    static constexpr char DefaultPattern = '\xB0';  // light shade

    explicit TDeskTop(const TRect& bounds);

    void HandleEvent(TEvent& event) override;

    // The visible, selectable views with ofTileable laid out over `area` side by side, as
    // nearly in a square as they go, the front one at the top left: columns from left to right,
    // the first columns a window shorter where the count is not a square's.
    void Tile(const TRect& area);
    // The same views laid one over the other from the back at the top left of `area`, each a
    // row lower and a column further right than the one behind it, all reaching the bottom right
    // corner of `area`: every title shows.
    void Cascade(const TRect& area);

    TBackground* Background = nullptr;  // a subview, owned as the others

  private:
    std::vector<TView*> Tileable() const;  // front to back
};

}  // namespace kalviron
