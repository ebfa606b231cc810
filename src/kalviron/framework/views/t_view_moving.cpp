// SPDX-License-Identifier: MIT
// TView: its bounds, moving and sizing, by the owner's growth and by dragging.

#include <algorithm>
#include <vector>

#include "kalviron/framework/terminal/keys.h"
#include "kalviron/framework/views/t_group.h"
#include "kalviron/framework/views/t_view.h"
#include "kalviron/framework/views/view_host.h"

namespace kalviron {

TRect TView::GetBounds() const {
    return TRect(Origin, Origin + Size);
}

TRect TView::GetExtent() const {
    return TRect({0, 0}, Size);
}

TRect TView::GetClipRect() const {
    TRect clip = GetBounds();
    if (Owner != nullptr) clip.Intersect(Owner->GetClipRect());
    clip.Move(-Origin.x, -Origin.y);
    return clip;
}

void TView::SetBounds(const TRect& bounds) {
    Origin = bounds.a;
    Size = {std::max(bounds.b.x - bounds.a.x, 0), std::max(bounds.b.y - bounds.a.y, 0)};
}

void TView::ChangeBounds(const TRect& bounds) {
    SetBounds(bounds);
    DrawView();
}

namespace {

// One coordinate after the owner's size `s` changed by `d`: moved with the edge, or kept in
// proportion with gfGrowRel.
int GrowCoordinate(int value, int s, int d, bool relative) {
    if (!relative) return value + d;
    const int old = s - d;
    if (old <= 0) return value + d;
    return (value * s + (old >> 1)) / old;
}

}  // namespace

// The size of `bounds` brought within SizeLimits, its top-left corner kept.
void TView::FitSize(TRect& bounds) {
    TPoint min;
    TPoint max;
    SizeLimits(min, max);
    bounds.b.x = bounds.a.x + std::clamp(bounds.b.x - bounds.a.x, min.x, std::max(min.x, max.x));
    bounds.b.y = bounds.a.y + std::clamp(bounds.b.y - bounds.a.y, min.y, std::max(min.y, max.y));
}

TRect TView::Grown(TRect bounds, TPoint delta) const {
    if (Owner == nullptr) return bounds;
    const bool rel = (GrowMode & gfGrowRel) != 0;
    const TPoint s = Owner->Size;
    if ((GrowMode & gfGrowLoX) != 0) bounds.a.x = GrowCoordinate(bounds.a.x, s.x, delta.x, rel);
    if ((GrowMode & gfGrowHiX) != 0) bounds.b.x = GrowCoordinate(bounds.b.x, s.x, delta.x, rel);
    if ((GrowMode & gfGrowLoY) != 0) bounds.a.y = GrowCoordinate(bounds.a.y, s.y, delta.y, rel);
    if ((GrowMode & gfGrowHiY) != 0) bounds.b.y = GrowCoordinate(bounds.b.y, s.y, delta.y, rel);
    return bounds;
}

void TView::CalcBounds(TRect& bounds, TPoint delta) {
    bounds = GetBounds();
    // A view that follows no edge keeps its place and size, however small the owner gets.
    if ((GrowMode & gfGrowAll) == 0 || Owner == nullptr) return;
    bounds = Grown(bounds, delta);
    FitSize(bounds);
}

void TView::SizeLimits(TPoint& min, TPoint& max) {
    min = {0, 0};
    max = Owner != nullptr ? Owner->Size : TPoint{0x7FFF, 0x7FFF};
}

void TView::Locate(TRect& bounds) {
    FitSize(bounds);
    const TRect old = GetBounds();
    if (bounds == old) return;
    {
        const TDrawingLock lock(Host());
        ChangeBounds(bounds);
    }
    if (Owner != nullptr && GetState(sfVisible)) {
        TRect area = old;
        area.Union(bounds);
        if (GetState(sfShadow)) area.b += TPoint{2, 1};
        Owner->DrawArea(area);
    } else {
        DrawView();
    }
}

void TView::MoveTo(int x, int y) {
    TRect r(x, y, x + Size.x, y + Size.y);
    Locate(r);
}

void TView::GrowTo(int x, int y) {
    TRect r(Origin.x, Origin.y, Origin.x + x, Origin.y + y);
    Locate(r);
}

TPoint TView::MakeGlobal(TPoint p) const {
    for (const TView* v = this; v != nullptr; v = v->Owner) p += v->Origin;
    return p;
}

TPoint TView::MakeLocal(TPoint p) const {
    for (const TView* v = this; v != nullptr; v = v->Owner) p -= v->Origin;
    return p;
}

namespace {

void MoveGrow(TView& view, TPoint p, TPoint s, const TRect& limits, TPoint minSize, TPoint maxSize,
              std::uint8_t mode) {
    s.x = std::clamp(s.x, minSize.x, std::max(minSize.x, maxSize.x));
    s.y = std::clamp(s.y, minSize.y, std::max(minSize.y, maxSize.y));
    p.x = std::min(std::max(p.x, limits.a.x - s.x + 1), limits.b.x - 1);
    p.y = std::min(std::max(p.y, limits.a.y - s.y + 1), limits.b.y - 1);
    if ((mode & dmLimitLoX) != 0) p.x = std::max(p.x, limits.a.x);
    if ((mode & dmLimitLoY) != 0) p.y = std::max(p.y, limits.a.y);
    if ((mode & dmLimitHiX) != 0) p.x = std::min(p.x, limits.b.x - s.x);
    if ((mode & dmLimitHiY) != 0) p.y = std::min(p.y, limits.b.y - s.y);
    TRect r(p.x, p.y, p.x + s.x, p.y + s.y);
    view.Locate(r);
}

// One arrow key of a keyboard drag: which way it goes, and whether it resizes (Shift, where
// the drag may do both) rather than moves.
bool ArrowStep(const TEvent& key, std::uint8_t mode, TPoint& step, bool& grow) {
    switch (key.KeyDown.KeyCode) {
        case kbLeft:
            step = {-1, 0};
            break;
        case kbRight:
            step = {1, 0};
            break;
        case kbUp:
            step = {0, -1};
            break;
        case kbDown:
            step = {0, 1};
            break;
        default:
            return false;
    }
    const bool both = (mode & (dmDragMove | dmDragGrow)) == (dmDragMove | dmDragGrow);
    grow = (mode & dmDragMove) == 0 || (both && (key.KeyDown.ShiftState & kbShift) != 0);
    return true;
}

// A drag from the keyboard: arrows move (or size), Enter keeps, Esc puts it back at `saved`.
// Commands and broadcasts that come meanwhile (a worker's posted event) wait until it ends.
template <class Place>
void FollowKeys(TView& view, std::uint8_t mode, const TRect& saved, Place place) {
    std::vector<TEvent> held;
    for (;;) {
        TEvent event;
        view.GetEvent(event);
        if (event.What == evNothing && view.InputEnded()) break;
        if ((event.What & evMessage) != 0) held.push_back(event);
        if (event.What != evKeyDown) continue;
        const std::uint16_t key = event.KeyDown.KeyCode;
        if (key == kbEnter) break;
        if (key == kbEsc) {
            place(saved.a, saved.b - saved.a);
            break;
        }
        TPoint step;
        bool grow = false;
        if (!ArrowStep(event, mode, step, grow)) continue;
        if (grow) {
            place(view.Origin, view.Size + step);
        } else {
            place(view.Origin + step, view.Size);
        }
    }
    if (ViewHost* host = view.Host()) {
        for (auto it = held.rbegin(); it != held.rend(); ++it) host->PutEventFirst(*it);
    }
}

}  // namespace

void TView::DragView(TEvent& event, std::uint8_t mode, TRect limits, TPoint minSize,
                     TPoint maxSize) {
    SetState(sfDragging, true);
    // The owner may resize (the terminal did) while the drag goes on.
    const TPoint ownerAtStart = Owner != nullptr ? Owner->Size : TPoint{};
    auto limitsNow = [&] {
        TRect now = limits;
        if (Owner != nullptr) now.b += Owner->Size - ownerAtStart;
        return now;
    };
    auto place = [&](TPoint p, TPoint s) {
        MoveGrow(*this, p, s, limitsNow(), minSize, maxSize, mode);
    };
    const TRect saved = GetBounds();
    if (event.What == evMouseDown) {
        const bool move = (mode & dmDragMove) != 0;
        const TPoint offset = (move ? Origin : Size) - event.Mouse.Where;
        TEvent key;
        std::vector<TEvent> held;
        do {
            if (move) {
                place(event.Mouse.Where + offset, Size);
            } else {
                // The corner stays within the limits, where the mouse can take it again.
                const TRect now = limitsNow();
                const TPoint s = event.Mouse.Where + offset;
                place(Origin,
                      {std::min(s.x, now.b.x - Origin.x), std::min(s.y, now.b.y - Origin.y)});
            }
        } while (FollowMouse(event, evMouseMove, key, held));
        // Esc puts the window back where it was; any other key (or a paste) ends the drag and
        // counts.
        if (key.What == evKeyDown && key.KeyDown.KeyCode == kbEsc) {
            place(saved.a, saved.b - saved.a);
            key = TEvent{};
        }
        GiveBack(key, held);
    } else {
        FollowKeys(*this, mode, saved, place);
    }
    SetState(sfDragging, false);
}

}  // namespace kalviron
