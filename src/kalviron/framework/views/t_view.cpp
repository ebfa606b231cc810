// SPDX-License-Identifier: MIT
#include "kalviron/framework/views/t_view.h"

#include <algorithm>
#include <vector>

#include "kalviron/framework/streams/t_stream.h"
#include "kalviron/framework/streams/t_stream_rec.h"
#include "kalviron/framework/terminal/keys.h"
#include "kalviron/framework/views/t_deferred_drawing.h"
#include "kalviron/framework/views/t_group.h"
#include "kalviron/framework/views/view_host.h"

namespace kalviron {

namespace {

constexpr std::uint8_t kErrorAttr = 0xCF;   // an index no palette can map
constexpr std::uint8_t kShadowAttr = 0x08;  // cells under a shadow keep their character
// Where a mouse tracking ended by a key lets go: far from every view, so nothing is pressed.
constexpr TPoint kNowhere{-30000, -30000};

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
    TDrawState& drawing = host->Drawing();
    if (drawing.Clip) area.Intersect(*drawing.Clip);
    if (area.Empty()) return;

    std::vector<TCover>& covers = drawing.Covers;
    GatherCovers(view, area, covers);
    const int width = area.b.x - area.a.x;
    const std::vector<std::uint8_t>& cover = drawing.RowCover;
    for (int gy = area.a.y; gy < area.b.y; ++gy) {
        const TScreenCell* from = rowOf(gy - target.a.y) + (area.a.x - target.a.x);
        TScreenCell* to = &screen.At(area.a.x, gy);
        if (!CoverRow(covers, gy, area.a.x, area.b.x, drawing.RowCover)) {
            std::copy_n(from, width, to);
            continue;
        }
        for (int i = 0; i < width;) {
            const std::uint8_t kind = cover[static_cast<std::size_t>(i)];
            int end = i + 1;
            while (end < width && cover[static_cast<std::size_t>(end)] == kind) ++end;
            if (kind == kShows) {
                std::copy(from + i, from + end, to + i);
            } else if (kind == kShaded) {
                for (int c = i; c < end; ++c) to[c] = TScreenCell{from[c].Char, kShadowAttr};
            }
            i = end;
        }
    }
}

}  // namespace

const TStreamRec RView = MakeStreamRec<TView>(1);

TView::TView(const TRect& bounds) {
    SetBounds(bounds);
}

TView::TView(TStream& s) {
    Origin.x = s.ReadI16();
    Origin.y = s.ReadI16();
    Size.x = s.ReadI16();
    Size.y = s.ReadI16();
    Cursor.x = s.ReadI16();
    Cursor.y = s.ReadI16();
    GrowMode = s.ReadU8();
    DragMode = s.ReadU8();
    HelpCtx = s.ReadU16();
    State = s.ReadU16();
    Options = s.ReadU16();
    EventMask = s.ReadU16();
    if (Size.x < 0 || Size.y < 0) {
        s.Error(stDataError);
        Size = {std::max(Size.x, 0), std::max(Size.y, 0)};
    }
    // Focus, selection and modality belong to the running program, not to the stream.
    State &= static_cast<std::uint16_t>(
        ~(sfActive | sfSelected | sfFocused | sfDragging | sfModal | sfExposed));
}

TView::~TView() {
    if (Owner != nullptr) Owner->RemoveView(this);
}

void TView::Store(TStream& s) const {
    s.WriteI16(static_cast<std::int16_t>(Origin.x));
    s.WriteI16(static_cast<std::int16_t>(Origin.y));
    s.WriteI16(static_cast<std::int16_t>(Size.x));
    s.WriteI16(static_cast<std::int16_t>(Size.y));
    s.WriteI16(static_cast<std::int16_t>(Cursor.x));
    s.WriteI16(static_cast<std::int16_t>(Cursor.y));
    s.WriteU8(GrowMode);
    s.WriteU8(DragMode);
    s.WriteU16(HelpCtx);
    s.WriteU16(State);
    s.WriteU16(Options);
    s.WriteU16(EventMask);
}

// --- drawing ---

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
    WriteCells(this, x, y, w, h, [&](int row) { return buf.Data() + row * w; });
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

// --- cursor ---

void TView::SetCursor(int x, int y) {
    Cursor = {x, y};
}

void TView::ShowCursor() {
    SetState(sfCursorVis, true);
}

void TView::HideCursor() {
    SetState(sfCursorVis, false);
}

void TView::NormalCursor() {
    SetState(sfCursorIns, false);
}

void TView::BlockCursor() {
    SetState(sfCursorIns, true);
}

// The program places the terminal cursor for the focused view whenever it shows the screen.
void TView::ResetCursor() {}

// --- events ---

void TView::HandleEvent(TEvent& event) {
    if (event.What != evMouseDown) return;
    if ((State & (sfSelected | sfDisabled)) == 0 && (Options & ofSelectable) != 0) {
        if (!Focus() || (Options & ofFirstClick) == 0) ClearEvent(event);
    }
}

void TView::ClearEvent(TEvent& event) {
    event.What = evNothing;
    event.Message.InfoPtr = this;
}

void TView::GetEvent(TEvent& event) {
    if (Owner != nullptr) {
        Owner->GetEvent(event);
    } else {
        event = TEvent{};
    }
}

void TView::PutEvent(TEvent& event) {
    if (Owner != nullptr) Owner->PutEvent(event);
}

bool TView::EventAvail() {
    ViewHost* host = Host();
    return host != nullptr && host->EventPending();
}

bool TView::MouseEvent(TEvent& event, std::uint16_t mask) {
    TEvent key;
    const bool held = FollowMouse(event, mask, key);
    if (key.What != evNothing) Host()->PutEventFirst(key);
    return held;
}

bool TView::FollowMouse(TEvent& event, std::uint16_t mask, TEvent& key) {
    key = TEvent{};
    ViewHost* host = Host();
    if (host == nullptr) {
        event = TEvent{};
        return false;
    }
    const std::uint8_t buttons = event.Mouse.Buttons;
    const TMouseTracking tracking(*host);
    do {
        GetEvent(event);
        if (event.What == evNothing && InputEnded()) return false;
        if (event.What == evKeyDown || event.What == evPaste) {
            key = event;
            event = TEvent::MouseEvent(evMouseUp, kNowhere, buttons);
            return false;
        }
    } while ((event.What & (mask | evMouseUp)) == 0);
    return event.What != evMouseUp;
}

bool TView::MouseInView(TPoint globalMouse) const {
    return GetExtent().Contains(MakeLocal(globalMouse));
}

bool TView::ContainsMouse(const TEvent& event) const {
    return GetState(sfVisible) && MouseInView(event.Mouse.Where);
}

bool TView::InputEnded() const {
    const ViewHost* host = Host();
    return host == nullptr || host->EventsEnded();
}

void TView::Beep() const {
    if (ViewHost* host = Host()) host->Beep();
}

// --- state ---

void TView::SetState(std::uint16_t state, bool enable) {
    const std::uint16_t before = State;
    if (enable) {
        State |= state;
    } else {
        State &= static_cast<std::uint16_t>(~state);
    }
    if (Owner == nullptr || State == before) return;
    if ((state & (sfVisible | sfShadow)) != 0) {
        TRect area = GetBounds();
        area.b += TPoint{2, 1};  // the shadow, had it one
        Owner->DrawArea(area);
        if ((state & sfVisible) != 0 && !enable && Owner->Current == this) {
            Owner->SetCurrent(nullptr);
            Owner->SelectNext(true);
        }
    }
    if ((state & sfFocused) != 0) {
        Message(Owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
    }
}

void TView::Show() {
    if (!GetState(sfVisible)) SetState(sfVisible, true);
}

void TView::Hide() {
    if (GetState(sfVisible)) SetState(sfVisible, false);
}

void TView::Select() {
    if ((Options & ofSelectable) == 0 || Owner == nullptr) return;
    if ((Options & ofTopSelect) != 0) Owner->MakeFront(this);
    Owner->SetCurrent(this);
}

bool TView::Focus() {
    if ((State & (sfSelected | sfModal)) != 0 || Owner == nullptr) return true;
    if (!Owner->Focus()) return false;
    TView* current = Owner->Current;
    if (current != nullptr && (current->Options & ofValidate) != 0 &&
        !current->Valid(cmReleasedFocus)) {
        return false;
    }
    Select();
    return true;
}

void TView::EndModal(std::uint16_t command) {
    TView* top = TopView();
    if (top != nullptr && top != this) top->EndModal(command);
}

std::uint16_t TView::Execute() {
    return cmCancel;
}

bool TView::Valid(std::uint16_t) {
    return true;
}

std::uint16_t TView::GetHelpCtx() {
    return GetState(sfDragging) ? hcDragging : HelpCtx;
}

TView* TView::TopView() {
    for (TView* v = this; v != nullptr; v = v->Owner) {
        if (v->GetState(sfModal)) return v;
    }
    return nullptr;
}

// --- geometry ---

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

void TView::CalcBounds(TRect& bounds, TPoint delta) {
    bounds = GetBounds();
    // A view that follows no edge keeps its place and size, however small the owner gets.
    if ((GrowMode & gfGrowAll) == 0 || Owner == nullptr) return;
    const bool rel = (GrowMode & gfGrowRel) != 0;
    const TPoint s = Owner->Size;
    if ((GrowMode & gfGrowLoX) != 0) bounds.a.x = GrowCoordinate(bounds.a.x, s.x, delta.x, rel);
    if ((GrowMode & gfGrowHiX) != 0) bounds.b.x = GrowCoordinate(bounds.b.x, s.x, delta.x, rel);
    if ((GrowMode & gfGrowLoY) != 0) bounds.a.y = GrowCoordinate(bounds.a.y, s.y, delta.y, rel);
    if ((GrowMode & gfGrowHiY) != 0) bounds.b.y = GrowCoordinate(bounds.b.y, s.y, delta.y, rel);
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

}  // namespace

void TView::DragView(TEvent& event, std::uint8_t mode, TRect limits, TPoint minSize,
                     TPoint maxSize) {
    SetState(sfDragging, true);
    if (event.What == evMouseDown) {
        TRect saved = GetBounds();
        const bool move = (mode & dmDragMove) != 0;
        const TPoint offset = (move ? Origin : Size) - event.Mouse.Where;
        TEvent key;
        do {
            if (move) {
                MoveGrow(*this, event.Mouse.Where + offset, Size, limits, minSize, maxSize, mode);
            } else {
                MoveGrow(*this, Origin, event.Mouse.Where + offset, limits, minSize, maxSize, mode);
            }
        } while (FollowMouse(event, evMouseMove, key));
        // Esc puts the window back where it was; any other key (or a paste) ends the drag and
        // counts.
        if (key.What == evKeyDown && key.KeyDown.KeyCode == kbEsc) {
            Locate(saved);
        } else if (key.What != evNothing) {
            Host()->PutEventFirst(key);
        }
    } else {
        // From the keyboard: arrows move (or size), Enter keeps, Esc puts it back.
        const TRect saved = GetBounds();
        for (;;) {
            GetEvent(event);
            if (event.What == evNothing && InputEnded()) break;
            if (event.What != evKeyDown) continue;
            TPoint p = Origin;
            TPoint s = Size;
            TPoint& moved = (mode & dmDragMove) != 0 ? p : s;
            const std::uint16_t key = event.KeyDown.KeyCode;
            if (key == kbEnter) break;
            if (key == kbEsc) {
                MoveGrow(*this, saved.a, saved.b - saved.a, limits, minSize, maxSize, mode);
                break;
            }
            if (key == kbLeft) {
                moved.x--;
            } else if (key == kbRight) {
                moved.x++;
            } else if (key == kbUp) {
                moved.y--;
            } else if (key == kbDown) {
                moved.y++;
            } else {
                continue;
            }
            MoveGrow(*this, p, s, limits, minSize, maxSize, mode);
        }
    }
    SetState(sfDragging, false);
}

// --- data ---

std::uint16_t TView::DataSize() {
    return 0;
}

void TView::GetData(void*) {}

void TView::SetData(const void*) {}

void TView::Awaken() {}

ViewHost* TView::Host() const {
    return Owner != nullptr ? Owner->Host() : nullptr;
}

void* Message(TView* receiver, std::uint16_t what, std::uint16_t command, void* infoPtr) {
    if (receiver == nullptr) return nullptr;
    TEvent event = TEvent::Command(command, infoPtr);
    event.What = what;
    receiver->HandleEvent(event);
    return event.What == evNothing ? event.Message.InfoPtr : nullptr;
}

}  // namespace kalviron
