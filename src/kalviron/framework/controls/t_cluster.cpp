// SPDX-License-Identifier: MIT
#include "kalviron/framework/controls/t_cluster.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "kalviron/base/fixed_field.h"
#include "kalviron/framework/controls/hot_key.h"
#include "kalviron/framework/streams/t_stream.h"
#include "kalviron/framework/streams/t_stream_rec.h"
#include "kalviron/framework/terminal/keys.h"
#include "kalviron/framework/terminal/utf8_text.h"
#include "kalviron/framework/views/t_group.h"

namespace kalviron {

// Lays out a list of texts in columns, draws them with marker boxes, and handles selecting and
// pressing them by key or mouse. HandleEvent sends clicks to TrackMouse, moves Sel by arrow keys
// through StepSel or StepColumn, and leaves other keys to HandleHotKey. What a press or a move
// means is left to the virtual Press and MovedTo, which change Value in subclasses; drawing asks
// MultiMark for the result. Column, Row and FindSel share one layout, so drawing, cursor and mouse
// agree. EnableMask decides which items can be reached.
const TStreamRec RCluster = MakeStreamRec<TCluster>(25);

namespace {

// The marker box before every item's text (" [ ] ") and the gap after the longest text of a
// column before the next column starts.
constexpr int kIconWidth = 5;
// Column adds this to the longest text: five cells for the column's own icon and one blank before
// the next.
constexpr int kColumnGap = kIconWidth + 1;
// The position of the marker character inside the icon.
constexpr int kMarkerPos = 2;

}  // namespace

TCluster::TCluster(const TRect& bounds, std::unique_ptr<TSItem> items) : TView(bounds) {
    Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    // Take the texts and drop the chain one link at a time (no deep recursion for long chains).
    while (items) {
        Strings.push_back(std::move(items->Value));
        // The move detaches the next link before the old one is deleted, so that deletion finds an
        // empty Next and goes no deeper.
        items = std::move(items->Next);
    }
    SetCursor(kMarkerPos, 0);
    ShowCursor();
}

// Mirrors the field order of Store. A bad count or a failed read leaves the cluster without items
// rather than with some of them.
TCluster::TCluster(TStream& s) : TView(s) {
    Value = s.ReadU32();
    const std::uint16_t sel = s.ReadU16();
    EnableMask = s.ReadU32();
    std::uint16_t count = s.ReadU16();
    if (count > kMaxStreamItems) {
        s.Error(stDataError);
        count = 0;
    }
    for (std::uint16_t i = 0; i < count && s.Status == stOk; ++i) {
        Strings.push_back(Cp437TextToUtf8(s.ReadStr()));
    }
    if (s.Status != stOk) Strings.clear();
    // Checked after the texts are in, since the limit is their number; a selection outside the
    // list falls back to item 0.
    Sel = sel < Strings.size() ? sel : 0;
    SetCursor(kMarkerPos, 0);
}

TCluster::~TCluster() = default;

void TCluster::Store(TStream& s) const {
    TView::Store(s);
    s.WriteU32(Value);
    s.WriteU16(ToFixedField<std::uint16_t>(Sel, "TCluster::Store: the selected item"));
    s.WriteU32(EnableMask);
    s.WriteU16(ToFixedField<std::uint16_t>(Strings.size(), "TCluster::Store: the items on a stream",
                                           kMaxStreamItems));
    for (const std::string& text : Strings) s.WriteStr(Utf8ToCp437(text));
}

std::uint16_t TCluster::DataSize() {
    return 2;
}

// Copied bytewise, so `rec` needs room for two bytes but no alignment.
void TCluster::GetData(void* rec) {
    const auto v = static_cast<std::uint16_t>(Value & 0xFFFF);
    std::memcpy(rec, &v, sizeof v);
}

void TCluster::SetData(const void* rec) {
    std::uint16_t v = 0;
    std::memcpy(&v, rec, sizeof v);
    // Replaces the whole Value, so marks above bit 15 are cleared.
    Value = v;
    DrawView();
}

const TPalette* TCluster::GetPalette() const {
    // normal text, selected text, normal shortcut, selected shortcut, disabled text
    static const TPalette palette("\x10\x11\x12\x12\x1A");
    return &palette;
}

std::uint16_t TCluster::GetHelpCtx() {
    return TView::GetHelpCtx();
}

bool TCluster::Mark(int) {
    return false;
}

std::uint8_t TCluster::MultiMark(int item) {
    return Mark(item) ? 1 : 0;
}

void TCluster::Press(int) {}

void TCluster::MovedTo(int) {}

bool TCluster::ButtonState(int item) const {
    if (item < 0) return false;
    // These items have no bit in the mask, and shifting by 32 or more would be undefined.
    if (item >= 32) return true;
    return (EnableMask & (std::uint32_t{1} << item)) != 0;
}

void TCluster::SetButtonState(std::uint32_t mask, bool enable) {
    if (enable) {
        EnableMask |= mask;
    } else {
        EnableMask &= ~mask;
    }
    const int count = static_cast<int>(Strings.size());
    // Past 32 items there is one that cannot be disabled, so the cluster stays selectable without
    // a search. With no items at all it ends up not selectable. Sel is not moved, and may rest on
    // an item just disabled.
    bool any = count > 32;
    for (int i = 0; i < count && !any; ++i) any = ButtonState(i);
    if (any) {
        Options |= ofSelectable;
    } else {
        Options &= static_cast<std::uint16_t>(~ofSelectable);
    }
    DrawView();
}

void TCluster::SetState(std::uint16_t state, bool enable) {
    TView::SetState(state, enable);
    // The selected item looks different while the cluster has the focus.
    if ((state & (sfFocused | sfSelected)) != 0) DrawView();
}

int TCluster::Row(int item) const {
    return Size.y > 0 ? item % Size.y : 0;
}

int TCluster::Column(int item) const {
    if (Size.y <= 0 || item < Size.y) return 0;
    int width = 0;
    // The negative start cancels the gap added at item 0. With two rows and text widths 3, 5 and
    // 4, item 2 starts at 0 + 5 + 6 = 11.
    int col = -kColumnGap;
    const int count = static_cast<int>(Strings.size());
    for (int i = 0; i <= item; ++i) {
        if (i % Size.y == 0) {
            col += width + kColumnGap;
            width = 0;
        }
        if (i < count)
            width = std::max(width, TDrawBuffer::CTextWidth(Strings[static_cast<std::size_t>(i)]));
    }
    return col;
}

// Cells between two columns count for the left one, and those right of the last column for the
// last. With five items in two rows, row 1 of the third column would be item 5, so the answer is
// -1.
int TCluster::FindSel(TPoint p) const {
    if (Size.y <= 0 || !GetExtent().Contains(p)) return -1;
    const int count = static_cast<int>(Strings.size());
    int first = 0;  // the first item of the column under p
    while (first + Size.y < count && p.x >= Column(first + Size.y)) first += Size.y;
    const int s = first + p.y;
    return s < count ? s : -1;
}

void TCluster::DrawBox(std::string_view icon, char marker) {
    // An unmarked item shows the icon as it is.
    const char unmarked = static_cast<int>(icon.size()) > kMarkerPos ? icon[kMarkerPos] : ' ';
    // MultiMark answers 0 or 1 by default, which picks between these two.
    const char markers[2] = {unmarked, marker};
    DrawMultiBox(icon, std::string_view(markers, 2));
}

void TCluster::DrawMultiBox(std::string_view icon, std::string_view markers) {
    const std::uint16_t cNorm = GetColor(0x0301);
    const std::uint16_t cSel = GetColor(0x0402);
    const std::uint16_t cDis = GetColor(0x0505);
    const bool focused = GetState(sfFocused);
    const int count = static_cast<int>(Strings.size());
    TDrawBuffer b;
    for (int row = 0; row < Size.y; ++row) {
        b.MoveChar(0, ' ', static_cast<std::uint8_t>(cNorm & 0xFF), Size.x);
        for (int item = row; item < count; item += Size.y) {
            const int col = Column(item);
            // Later columns lie further right, so the row can stop here; the second test keeps the
            // icon inside the buffer.
            if (col >= Size.x || col >= TDrawBuffer::MaxWidth - kIconWidth) break;
            std::uint16_t color = cNorm;
            if (!ButtonState(item)) {
                color = cDis;
            } else if (item == Sel && focused) {
                color = cSel;
            }
            // Fills to the right edge in the item's colour; the next column then overwrites its
            // own part, so a highlight runs up to where that column starts.
            b.MoveChar(col, ' ', static_cast<std::uint8_t>(color & 0xFF), Size.x - col);
            b.MoveStr(col, icon, static_cast<std::uint8_t>(color & 0xFF));
            const std::uint8_t mark = MultiMark(item);
            // A mark beyond the given markers leaves the icon's own character in place.
            if (mark < markers.size() && static_cast<int>(icon.size()) > kMarkerPos) {
                b.PutChar(col + kMarkerPos, markers[mark]);
            }
            b.MoveCText(col + kIconWidth, Strings[static_cast<std::size_t>(item)], color);
        }
        WriteBuf(0, row, Size.x, 1, b);
    }
    // Drawing also places the cursor, so changing Sel must be followed by a redraw.
    if (Sel >= 0 && Sel < count) SetCursor(Column(Sel) + kMarkerPos, Row(Sel));
}

void TCluster::MoveSel(int item) {
    if (item == Sel || item < 0 || item >= static_cast<int>(Strings.size())) return;
    Sel = item;
    // Called before the redraw, so a mark changed in MovedTo shows at once.
    MovedTo(Sel);
    DrawView();
}

// The next enabled item from `from` in steps of `delta`, wrapping around; `from` itself when
// no other item is enabled.
int TCluster::StepSel(int from, int delta) const {
    const int count = static_cast<int>(Strings.size());
    if (count == 0) return from;
    int s = from;
    for (int n = 0; n < count; ++n) {
        // Adding count keeps the remainder from going negative: from item 0 of 3, a step of -1
        // gives (-1 + 3) % 3 = 2.
        s = ((s + delta) % count + count) % count;
        if (ButtonState(s)) return s;
    }
    return from;
}

// The item in the same row of the next (direction 1) or previous (-1) column; past the last
// column it goes on in the next row of the first column, and back the other way. Disabled
// items are stepped over.
int TCluster::StepColumn(int from, int direction) const {
    const int count = static_cast<int>(Strings.size());
    if (count == 0 || Size.y <= 0) return from;
    const int rows = Size.y;
    const int columns = (count + rows - 1) / rows;
    int s = from;
    for (int n = 0; n < count; ++n) {
        if (direction > 0) {
            s += rows;
            if (s >= count) {
                // With five items in two rows, right from item 4 gives 6, past the end, then 7 % 2
                // = 1. When there are more rows than items the result can still be too large,
                // hence the reset to 0.
                s = (s + 1) % rows;
                if (s >= count) s = 0;
            }
        } else if (s > 0) {
            s -= rows;
            if (s < 0) {
                // Counts back from a full last column, which may be short: with five items in four
                // rows, left from item 3 gives 8 - 1 - 1 = 6, cut to 4.
                s = columns * rows + s - 1;
                if (s >= count) s = count - 1;
            }
        } else {
            s = count - 1;
        }
        if (ButtonState(s)) return s;
    }
    return from;
}

bool TCluster::HandleHotKey(TEvent& event) {
    const int count = static_cast<int>(Strings.size());
    for (int i = 0; i < count; ++i) {
        if (!IsHotKeyEvent(*this, HotKey(Strings[static_cast<std::size_t>(i)]), event)) continue;
        // The key is consumed even when the item is disabled or Focus refuses. The search stops at
        // the first match, so of two items sharing a hot key the later one is not reached.
        if (ButtonState(i) && Focus()) {
            Sel = i;
            MovedTo(Sel);
            Press(Sel);
            DrawView();
        }
        ClearEvent(event);
        return true;
    }
    return false;
}

void TCluster::TrackMouse(TEvent& event) {
    const int start = FindSel(MakeLocal(event.Mouse.Where));
    if (start < 0 || !ButtonState(start)) {
        ClearEvent(event);
        return;
    }
    // Sel moves as soon as the mouse goes down and stays there even if the release lands
    // elsewhere; the release decides only about the press.
    Sel = start;
    DrawView();
    // The cursor stays on the item only while the mouse is over it.
    do {
        if (FindSel(MakeLocal(event.Mouse.Where)) == Sel) {
            ShowCursor();
        } else {
            HideCursor();
        }
    } while (MouseEvent(event, evMouseMove));
    // The loop may have ended with the cursor hidden.
    ShowCursor();
    if (event.What == evMouseUp && FindSel(MakeLocal(event.Mouse.Where)) == Sel) {
        Press(Sel);
        DrawView();
    }
    ClearEvent(event);
}

void TCluster::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    // A cluster whose items are all disabled through SetButtonState stops here and ignores mouse
    // and keys.
    if (!(Options & ofSelectable)) return;
    if (event.What == evMouseDown) {
        TrackMouse(event);
        return;
    }
    if (event.What != evKeyDown) return;
    const int count = static_cast<int>(Strings.size());
    const bool focused = GetState(sfFocused);
    if (focused && count > 0) {
        // Stays -1 unless an arrow key was pressed. An arrow that finds no other enabled item
        // returns Sel, so it is consumed without a move.
        int target = -1;
        switch (event.KeyDown.KeyCode) {
            case kbUp:
                target = StepSel(Sel, -1);
                break;
            case kbDown:
                target = StepSel(Sel, 1);
                break;
            case kbRight:
                target = StepColumn(Sel, 1);
                break;
            case kbLeft:
                target = StepColumn(Sel, -1);
                break;
            default:
                break;
        }
        if (target >= 0) {
            MoveSel(target);
            ClearEvent(event);
            return;
        }
        if (event.KeyDown.CharCode() == ' ') {
            // Sel can rest on a disabled item; space is then consumed without a press.
            if (ButtonState(Sel)) {
                Press(Sel);
                DrawView();
            }
            ClearEvent(event);
            return;
        }
    }
    // Reached without the focus too, so a hot key can bring the focus here.
    HandleHotKey(event);
}

}  // namespace kalviron
