// SPDX-License-Identifier: MIT
#include "kalviron/framework/views/t_desktop.h"

#include <algorithm>
#include <cstddef>
#include <memory>

#include "kalviron/framework/views/t_background.h"
#include "kalviron/framework/views/view_host.h"

namespace kalviron {

namespace {

// The smallest number whose square holds `n`.
int CeilSqrt(int n) {
    // Counts up from zero, so 0 gives 0, 4 gives 2 and 5 gives 3.
    int i = 0;
    while (i * i < n) ++i;
    return i;
}

bool Selectable(const TView* v) {
    return v->GetState(sfVisible) && !v->GetState(sfDisabled) && (v->Options & ofSelectable) != 0;
}

}  // namespace

TDeskTop::TDeskTop(const TRect& bounds) : TGroup(bounds) {
    GrowMode = gfGrowHiX | gfGrowHiY;
    // Inserted before any window, so it is the rearmost subview and cmPrev can use it as the mark
    // for the back.
    Background = Insert(std::make_unique<TBackground>(GetExtent(), DefaultPattern));
}

void TDeskTop::HandleEvent(TEvent& event) {
    // The windows see the event first; a command that one of them clears is no longer evCommand
    // and ends at the next line.
    TGroup::HandleEvent(event);
    if (event.What != evCommand) return;
    switch (event.Message.Command) {
        case cmNext:
            FocusNext(false);
            break;
        case cmPrev:
            // Selecting the one behind would only swap the front two: the front one goes back.
            if (TView* front = Current; front != nullptr && FindNext(true) != nullptr) {
                // With windows A, B, C from front to back this gives B, C, A, and the loop then
                // focuses B, the first selectable view from the front.
                PutInFrontOf(front, Background);
                const auto& views = Subviews();
                for (auto it = views.rbegin(); it != views.rend(); ++it) {
                    if (Selectable(*it)) {
                        (*it)->Focus();
                        break;
                    }
                }
            }
            break;
        case cmTile:
            Tile(GetExtent());
            break;
        case cmCascade:
            Cascade(GetExtent());
            break;
        default:
            // Returning here skips ClearEvent, so a command the desktop does not know stays open
            // to others.
            return;
    }
    ClearEvent(event);
}

std::vector<TView*> TDeskTop::Tileable() const {
    std::vector<TView*> views;
    const auto& all = Subviews();
    // Subviews run from back to front, so the walk is reversed.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        const TView* v = *it;
        if (Selectable(v) && (v->Options & ofTileable) != 0) {
            views.push_back(*it);
        }
    }
    return views;
}

void TDeskTop::Tile(const TRect& area) {
    const std::vector<TView*> views = Tileable();
    const int n = static_cast<int>(views.size());
    if (n == 0) return;
    const int cols = CeilSqrt(n);
    const int rows = (n + cols - 1) / cols;
    // Seven windows give 3 columns and 3 rows with 2 places too many, so the columns hold 2, 2 and
    // 3.
    const int shortColumns = cols * rows - n;
    const int w = area.Width();
    const int h = area.Height();
    {
        // The lock covers the moves alone: it ends with this block, before the single DrawView
        // that shows the result.
        const TDrawingLock lock(Host());
        std::size_t next = 0;
        for (int c = 0; c < cols; ++c) {
            const int inColumn = c < shortColumns ? rows - 1 : rows;
            // Both edges use the same formula, so neighbouring columns meet exactly and the
            // remainder is spread out: a width of 80 in 3 columns has its edges at 0, 26, 53 and
            // 80.
            const int left = area.a.x + c * w / cols;
            const int right = area.a.x + (c + 1) * w / cols;
            for (int r = 0; r < inColumn; ++r) {
                TRect place(left, area.a.y + r * h / inColumn, right,
                            area.a.y + (r + 1) * h / inColumn);
                views[next++]->Locate(place);
            }
        }
    }
    DrawView();
}

void TDeskTop::Cascade(const TRect& area) {
    const std::vector<TView*> views = Tileable();
    const int n = static_cast<int>(views.size());
    {
        const TDrawingLock lock(Host());
        for (int i = 0; i < n; ++i) {
            TView* v = views[static_cast<std::size_t>(n - 1 - i)];  // from the back
            TPoint min;
            TPoint max;
            v->SizeLimits(min, max);
            // Beyond what leaves it its minimum size, the rest stay on the last step.
            const int room = std::min(area.Width() - min.x, area.Height() - min.y);
            // With a room of 17, views 17, 18 and later all land on step 17. An area smaller than
            // the minimum size makes room negative; it is raised to 0 because clamp needs an upper
            // bound no lower than the lower one.
            const int step = std::clamp(i, 0, std::max(room, 0));
            TRect place(area.a.x + step, area.a.y + step, area.b.x, area.b.y);
            v->Locate(place);
        }
    }
    if (n > 0) DrawView();
}

}  // namespace kalviron
