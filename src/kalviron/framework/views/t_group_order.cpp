// SPDX-License-Identifier: MIT
// TGroup: the order of its subviews, front to back, and where each shows.

#include <algorithm>

#include "kalviron/framework/views/t_group.h"

namespace kalviron {

TRect TGroup::ShownArea(const TView* view) {
    TRect area = view->GetBounds();
    // The shadow reaches two columns right and one row down: bounds ending at (30, 15) give an
    // area ending at (32, 16).
    if (view->GetState(sfShadow)) area.b += TPoint{2, 1};
    return area;
}

void TGroup::MakeFront(TView* view) {
    auto it = std::find(subviews_.begin(), subviews_.end(), view);
    // Not a subview, or in front already: nothing to move or redraw.
    if (it == subviews_.end() || it + 1 == subviews_.end()) return;
    subviews_.erase(it);
    subviews_.push_back(view);
    // Makes the positions cached for IndexOf stale.
    Changed();
    if (view->GetState(sfVisible)) DrawArea(ShownArea(view));
}

void TGroup::PutInFrontOf(TView* view, TView* target) {
    if (view == target || IndexOf(view) < 0) return;
    if (target != nullptr && IndexOf(target) < 0) return;
    subviews_.erase(std::find(subviews_.begin(), subviews_.end(), view));
    // Looked up only after the erase, which shifts positions. With A, B, C, putting A in front of
    // B leaves B, C, then gives B, A, C.
    const auto behind = target != nullptr
                            ? std::find(subviews_.begin(), subviews_.end(), target) + 1
                            : subviews_.begin();
    subviews_.insert(behind, view);
    Changed();
    if (view->GetState(sfVisible)) DrawArea(ShownArea(view));
}

}  // namespace kalviron
