// SPDX-License-Identifier: MIT
// TView: drawing, and the parts of it that views in front leave exposed.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "kalviron/framework/terminal/screen_cell.h"
#include "kalviron/framework/views/t_deferred_drawing.h"
#include "kalviron/framework/views/t_group.h"
#include "kalviron/framework/views/t_view.h"
#include "kalviron/framework/views/view_host.h"

namespace kalviron {

namespace {

constexpr std::uint8_t kErrorAttr = 0xCF;   // an index no palette can map
constexpr std::uint8_t kShadowAttr = 0x08;  // cells under a shadow keep their character

// The part of the screen the view may write to, before views in front are taken into account:
// its own extent cut by each owner's. Empty when the view or an owner is hidden.
bool VisibleArea(const TView* view, TRect& area) {
    area = view->GetExtent();
    const TView* v = view;
    for (;;) {
        if (!v->GetState(sfVisible)) return false;
        area.Move(v->Origin.x, v->Origin.y);
        if (v->Owner == nullptr) break;
        v = v->Owner;
        area.Intersect(v->GetExtent());
    }
    return !area.Empty();
}

// Every visible view in front of `view` (its later siblings and those of each owner) that
// overlaps `area`, with the shadows that fall on it.
void GatherCovers(const TView* view, const TRect& area, std::vector<TCover>& covers) {
    covers.clear();
    for (const TView* v = view; v->Owner != nullptr; v = v->Owner) {
        const TGroup* owner = v->Owner;
        const TPoint org = owner->MakeGlobal({0, 0});
        const auto& subviews = owner->Subviews();
        // Sought from the front: no more steps than the walk over the views in front takes.
        const auto at = std::find(subviews.rbegin(), subviews.rend(), v);
        if (at == subviews.rend()) continue;
        for (auto it = at.base(); it != subviews.end(); ++it) {
            const TView* front = *it;
            if (!front->GetState(sfVisible)) continue;
            TRect r = front->GetBounds();
            r.Move(org.x, org.y);
            if (front->GetState(sfShadow)) {
                TRect shadow(r.a.x + 2, r.a.y + 1, r.b.x + 2, r.b.y + 1);
                TRect test = shadow;
                test.Intersect(area);
                if (!test.Empty()) covers.push_back({shadow, true});
            }
            TRect test = r;
            test.Intersect(area);
            if (!test.Empty()) covers.push_back({r, false});
        }
    }
}

// What covers a cell of a row being written.
enum TCellCover : std::uint8_t { kShows, kShaded, kHidden };

// What covers each cell of row `y` from column `from` to `to` (exclusive), into `cover`: a view
// in front hides a cell even where a shadow falls on it too. False when nothing covers any of
// them (`cover` is then left as it was).
bool CoverRow(const std::vector<TCover>& covers, int y, int from, int to,
              std::vector<std::uint8_t>& cover) {
    bool any = false;
    for (const TCover& c : covers) {
        if (y < c.Area.a.y || y >= c.Area.b.y) continue;
        const int a = std::max(c.Area.a.x, from);
        const int b = std::min(c.Area.b.x, to);
        if (a >= b) continue;
        if (!any) cover.assign(static_cast<std::size_t>(to - from), kShows);
        any = true;
        const std::uint8_t kind = c.Shadow ? kShaded : kHidden;
        for (int x = a; x < b; ++x) {
            std::uint8_t& cell = cover[static_cast<std::size_t>(x - from)];
            cell = std::max(cell, kind);
        }
    }
    return any;
}

// Writes rows of cells of the view at local (x, y), `w` wide and `h` high; `rowOf(i)` gives the
// cells of row i. The views in front are found once per write and laid over each row once; the
// spans they leave are copied whole.
template <class RowOf>
void WriteCells(const TView* view, int x, int y, int w, int h, RowOf rowOf) {
    if (w <= 0 || h <= 0) return;
    ViewHost* host = view->Host();
    if (host == nullptr) return;
    // Only a write outside a Draw comes while drawing is held back.
    if (host->Drawing().Defer > 0) TDeferredDrawing::DrawNow(*host);
    TRect area;
    if (!VisibleArea(view, area)) return;
    const TPoint org = view->MakeGlobal({0, 0});
    TRect target(org.x + x, org.y + y, org.x + x + w, org.y + y + h);
    area.Intersect(target);
    TScreenBuffer& screen = host->ScreenForWriting();
    area.Intersect(TRect({0, 0}, screen.Size()));
    // A clip (the part another view left exposed) may cut a wide character of the view in two:
    // the half beyond it is the view's own cell too, so the character is written whole.
    TRect reach = area;
    TDrawState& drawing = host->Drawing();
    if (drawing.Clip) area.Intersect(*drawing.Clip);
    if (area.Empty()) return;
    reach.a.x = std::max(reach.a.x, area.a.x - 1);
    reach.b.x = std::min(reach.b.x, area.b.x + 1);
    reach.a.y = area.a.y;
    reach.b.y = area.b.y;

    std::vector<TCover>& covers = drawing.Covers;
    GatherCovers(view, reach, covers);
    const std::vector<std::uint8_t>& cover = drawing.RowCover;
    for (int gy = area.a.y; gy < area.b.y; ++gy) {
        const TScreenCell* line = rowOf(gy - target.a.y);
        auto cell = [&](int gx) { return line + (gx - target.a.x); };
        int left = area.a.x;
        int right = area.b.x;
        if (left > reach.a.x && cell(left)->IsContinuation()) --left;
        if (right < reach.b.x && cell(right - 1)->IsWide()) ++right;
        const int width = right - left;
        const TScreenCell* from = cell(left);
        TScreenCell* row = &screen.At(0, gy);
        TScreenCell* to = row + left;
        // Each span written, as a whole: a wide character it cuts loses its other half.
        auto mend = [&](int i, int end) {
            MendWideCells(row, screen.Size().x, left + i, left + end);
        };
        if (!CoverRow(covers, gy, left, right, drawing.RowCover)) {
            std::copy_n(from, width, to);
            mend(0, width);
            continue;
        }
        for (int i = 0; i < width;) {
            const std::uint8_t kind = cover[static_cast<std::size_t>(i)];
            int end = i + 1;
            while (end < width && cover[static_cast<std::size_t>(end)] == kind) ++end;
            if (kind == kShows) {
                std::copy(from + i, from + end, to + i);
            } else if (kind == kShaded) {
                for (int c = i; c < end; ++c) {
                    to[c] = from[c];
                    to[c].Attr = kShadowAttr;
                }
            }
            if (kind != kHidden) mend(i, end);
            i = end;
        }
    }
}

}  // namespace

void TView::Draw() {
    TDrawBuffer b;
    b.MoveChar(0, ' ', MapColor(1), Size.x);
    WriteLine(0, 0, Size.x, Size.y, b);
}

void TView::DrawView() {
    ViewHost* host = Host();
    if (host == nullptr || host->Drawing().Lock > 0) return;
    TRect area;
    if (!VisibleArea(this, area)) return;
    TDrawState& drawing = host->Drawing();
    if (drawing.Defer > 0) {
        drawing.Deferred.push_back({this, drawing.Clip});
        return;
    }
    Draw();
}

std::uint16_t TView::GetColor(std::uint16_t colorPair) {
    const auto lo = MapColor(static_cast<std::uint8_t>(colorPair & 0xFF));
    const auto hi = MapColor(static_cast<std::uint8_t>(colorPair >> 8));
    return static_cast<std::uint16_t>(lo | (hi << 8));
}

std::uint8_t TView::MapColor(std::uint8_t index) {
    if (index == 0) return kErrorAttr;
    std::uint8_t color = index;
    for (const TView* v = this; v != nullptr; v = v->Owner) {
        const TPalette* palette = v->GetPalette();
        if (palette == nullptr || palette->Size() == 0) continue;
        if (color > palette->Size()) return kErrorAttr;
        color = palette->At(color);
        if (color == 0 && v->Owner != nullptr) return kErrorAttr;
    }
    return color;
}

const TPalette* TView::GetPalette() const {
    return nullptr;
}

void TView::WriteBuf(int x, int y, int w, int h, const TDrawBuffer& buf) {
    if (static_cast<long>(w) * h > TDrawBuffer::MaxWidth) h = w > 0 ? TDrawBuffer::MaxWidth / w : 0;
    WriteCells(this, x, y, w, h,
               [&](int row) { return buf.Data() + static_cast<std::ptrdiff_t>(row) * w; });
}

void TView::WriteLine(int x, int y, int w, int h, const TDrawBuffer& buf) {
    w = std::min(w, TDrawBuffer::MaxWidth);
    WriteCells(this, x, y, w, h, [&](int) { return buf.Data(); });
}

void TView::WriteChar(int x, int y, char c, std::uint8_t colorIndex, int count) {
    count = std::min(count, TDrawBuffer::MaxWidth);
    if (count <= 0) return;
    TDrawBuffer b;
    b.MoveChar(0, c, MapColor(colorIndex), count);
    WriteLine(x, y, count, 1, b);
}

void TView::WriteStr(int x, int y, std::string_view text, std::uint8_t colorIndex) {
    if (text.empty()) return;
    TDrawBuffer b;
    const int n = b.MoveStr(0, text, MapColor(colorIndex));
    WriteLine(x, y, n, 1, b);
}

bool TView::Exposed() const {
    TRect area;
    if (Host() == nullptr || !VisibleArea(this, area)) return false;
    std::vector<TCover> covers;
    GatherCovers(this, area, covers);
    std::vector<std::uint8_t> cover;
    for (int y = area.a.y; y < area.b.y; ++y) {
        if (!CoverRow(covers, y, area.a.x, area.b.x, cover) ||
            std::any_of(cover.begin(), cover.end(), [](std::uint8_t c) { return c != kHidden; })) {
            return true;
        }
    }
    return false;
}

bool TView::ShowsAt(TPoint local) const {
    TRect area;
    if (Host() == nullptr || !VisibleArea(this, area)) return false;
    const TPoint p = MakeGlobal(local);
    if (!area.Contains(p)) return false;
    const TRect cell(p, p + TPoint{1, 1});
    std::vector<TCover> covers;
    GatherCovers(this, cell, covers);
    std::vector<std::uint8_t> cover;
    return !CoverRow(covers, p.y, p.x, p.x + 1, cover) || cover.front() != kHidden;
}

}  // namespace kalviron
