// SPDX-License-Identifier: MIT
#include "kalviron/framework/controls/t_list_viewer.h"

#include <algorithm>
#include <array>
#include <optional>

#include "kalviron/base/fixed_field.h"
#include "kalviron/base/unicode_text.h"
#include "kalviron/framework/controls/t_scroll_bar.h"
#include "kalviron/framework/streams/t_stream.h"
#include "kalviron/framework/terminal/keys.h"
#include "kalviron/framework/views/t_group.h"

namespace kalviron {

namespace {

constexpr char kDivider = '\xB3';  // CP437 vertical line between columns
// A stream never gives a list more columns than a screen row could show.
constexpr int kMaxColumns = 256;

std::uint16_t IndexInOwner(const TGroup* owner, const TView* view) {
    if (owner == nullptr || view == nullptr) return 0xFFFF;
    const auto& views = owner->Subviews();
    const auto it = std::find(views.begin(), views.end(), view);
    return it == views.end() ? 0xFFFF : static_cast<std::uint16_t>(it - views.begin());
}

TScrollBar* ScrollBarInOwner(const TGroup* owner, std::uint16_t index, const TView* self) {
    if (owner == nullptr) return nullptr;
    const auto& views = owner->Subviews();
    if (index >= views.size() || views[index] == self) return nullptr;
    // A damaged stream may point at a view that is no scroll bar.
    return dynamic_cast<TScrollBar*>(views[index]);
}

enum class ListMove {
    Up,
    Down,
    ColumnRight,
    ColumnLeft,
    PageDown,
    PageUp,
    PageTop,
    PageBottom,
    Last,
    First
};

struct KeyBinding {
    std::uint16_t Key;
    ListMove Move;
};

constexpr std::array<KeyBinding, 10> kKeys{{
    {kbUp, ListMove::Up},
    {kbDown, ListMove::Down},
    {kbRight, ListMove::ColumnRight},
    {kbLeft, ListMove::ColumnLeft},
    {kbPgDn, ListMove::PageDown},
    {kbPgUp, ListMove::PageUp},
    {kbHome, ListMove::PageTop},
    {kbEnd, ListMove::PageBottom},
    {kbCtrlPgDn, ListMove::Last},
    {kbCtrlPgUp, ListMove::First},
}};

// Where a move takes the focus; none for a move across columns in a list of one column.
std::optional<int> MoveTarget(const TListViewer& list, ListMove move) {
    const int focused = list.Focused;
    const int page = list.Size.y * list.NumCols;
    switch (move) {
        case ListMove::Up:
            return focused - 1;
        case ListMove::Down:
            return focused + 1;
        case ListMove::ColumnRight:
            if (list.NumCols == 1) return std::nullopt;
            return focused + list.Size.y;
        case ListMove::ColumnLeft:
            if (list.NumCols == 1) return std::nullopt;
            return focused - list.Size.y;
        case ListMove::PageDown:
            return focused + page;
        case ListMove::PageUp:
            return focused - page;
        case ListMove::PageTop:
            return list.TopItem;
        case ListMove::PageBottom:
            return list.TopItem + page - 1;
        case ListMove::Last:
            return list.Range - 1;
        case ListMove::First:
            return 0;
    }
    return std::nullopt;
}

}  // namespace

TListViewer::TListViewer(const TRect& bounds, int numCols, TScrollBar* hScrollBar,
                         TScrollBar* vScrollBar)
    : TView(bounds),
      HScrollBar(hScrollBar),
      VScrollBar(vScrollBar),
      NumCols(std::clamp(numCols, 1, kMaxColumns)) {
    Options |= ofFirstClick | ofSelectable;
    EventMask |= evBroadcast;
    if (VScrollBar != nullptr) {
        if (NumCols == 1) {
            VScrollBar->SetStep(std::max(1, Size.y - 1), 1);
        } else {
            VScrollBar->SetStep(Size.y * NumCols, Size.y);
        }
    }
    if (HScrollBar != nullptr) HScrollBar->SetStep(Size.x / NumCols, 1);
}

TListViewer::TListViewer(TStream& s) : TView(s) {
    hScrollIndex_ = s.ReadU16();
    vScrollIndex_ = s.ReadU16();
    NumCols = s.ReadI16();
    TopItem = s.ReadI16();
    Focused = s.ReadI16();
    Range = s.ReadI16();
    if (NumCols < 1 || NumCols > kMaxColumns) s.Error(stDataError);
    ClampFields();
}

void TListViewer::Store(TStream& s) const {
    TView::Store(s);
    // A link read from a stream and not resolved yet is written back as it was read.
    s.WriteU16(HScrollBar != nullptr ? IndexInOwner(Owner, HScrollBar) : hScrollIndex_);
    s.WriteU16(VScrollBar != nullptr ? IndexInOwner(Owner, VScrollBar) : vScrollIndex_);
    s.WriteI16(ToFixedField<std::int16_t>(NumCols, "TListViewer::Store: the columns"));
    s.WriteI16(ToFixedField<std::int16_t>(TopItem, "TListViewer::Store: the top item"));
    s.WriteI16(ToFixedField<std::int16_t>(Focused, "TListViewer::Store: the focused item"));
    s.WriteI16(ToFixedField<std::int16_t>(Range, "TListViewer::Store: the number of items"));
}

void TListViewer::ClampFields() {
    NumCols = std::clamp(NumCols, 1, kMaxColumns);
    Range = std::max(Range, 0);
    Focused = std::clamp(Focused, 0, std::max(0, Range - 1));
    TopItem = std::clamp(TopItem, 0, std::max(0, Range - 1));
}

void TListViewer::Awaken() {
    TView::Awaken();
    if (hScrollIndex_ != kNoLink) HScrollBar = ScrollBarInOwner(Owner, hScrollIndex_, this);
    if (vScrollIndex_ != kNoLink) VScrollBar = ScrollBarInOwner(Owner, vScrollIndex_, this);
    hScrollIndex_ = vScrollIndex_ = kNoLink;
}

void TListViewer::ChangeBounds(const TRect& bounds) {
    TView::ChangeBounds(bounds);
    if (HScrollBar != nullptr) HScrollBar->SetStep(Size.x / NumCols, HScrollBar->ArStep);
}

const TPalette* TListViewer::GetPalette() const {
    // normal (focused list), normal (unfocused list), focused item, selected item, divider
    static const TPalette palette("\x16\x16\x17\x18\x19");
    return &palette;
}

std::string TListViewer::GetText(int, int) {
    return {};
}

// `text` scrolled `indent` columns to the left, in `columns` columns from x: a wide character
// the scroll cuts shows as a blank.
void TListViewer::DrawItemText(TDrawBuffer& b, int x, int columns, std::string_view text,
                               int indent, std::uint8_t color) {
    std::size_t from = TDrawBuffer::FitText(text, indent);
    int at = x + TDrawBuffer::TextWidth(text.substr(0, from)) - indent;
    if (at < x && from < text.size()) {
        const std::size_t next = NextGraphemeEnd(text, from);
        at += TDrawBuffer::TextWidth(text.substr(from, next - from));
        from = next;
    }
    b.MoveText(at, text.substr(from), color, x + columns - at);
}

bool TListViewer::IsSelected(int item) {
    return item == Focused;
}

void TListViewer::Draw() {
    const bool active = GetState(sfFocused);
    const auto normal = static_cast<std::uint8_t>(GetColor(active ? 1 : 2));
    const auto focusedColor = static_cast<std::uint8_t>(GetColor(3));
    const auto selectedColor = static_cast<std::uint8_t>(GetColor(4));
    const auto divider = static_cast<std::uint8_t>(GetColor(5));
    const int indent = HScrollBar != nullptr ? std::max(0, HScrollBar->Value) : 0;
    const int colWidth = Size.x / NumCols + 1;
    TDrawBuffer b;
    for (int row = 0; row < Size.y; ++row) {
        for (int col = 0; col < NumCols; ++col) {
            const int item = col * Size.y + row + TopItem;
            const int curCol = col * colWidth;
            std::uint8_t color = normal;
            if (active && item == Focused && Range > 0) {
                color = focusedColor;
                SetCursor(curCol + 1, row);
            } else if (item < Range && IsSelected(item)) {
                color = selectedColor;
            }
            b.MoveChar(curCol, ' ', color, colWidth);
            if (item < Range) {
                DrawItemText(b, curCol + 1, colWidth, GetText(item, colWidth + indent), indent,
                             color);
            } else if (row == 0 && col == 0) {
                b.MoveStr(curCol + 1, "<empty>", normal);
            }
            b.MoveChar(curCol + colWidth - 1, kDivider, divider, 1);
        }
        WriteLine(0, row, Size.x, 1, b);
    }
}

void TListViewer::FocusItem(int item) {
    Focused = item;
    if (VScrollBar != nullptr) VScrollBar->SetValue(item);
    const int page = Size.y * NumCols;
    if (item < TopItem) {
        TopItem = NumCols == 1 ? item : item - item % std::max(1, Size.y);
    } else if (item >= TopItem + page) {
        TopItem = NumCols == 1 ? item - Size.y + 1
                               : item - item % std::max(1, Size.y) - Size.y * (NumCols - 1);
    }
    TopItem = std::max(TopItem, 0);
}

void TListViewer::FocusItemNum(int item) {
    if (Range <= 0) return;
    FocusItem(std::clamp(item, 0, Range - 1));
}

void TListViewer::SelectItem(int) {
    if (Owner == nullptr) return;
    TEvent e = TEvent::Broadcast(cmListItemSelected, this);
    Owner->HandleEvent(e);
}

void TListViewer::SetRange(int range) {
    Range = std::max(range, 0);
    if (Focused >= Range) Focused = std::max(0, Range - 1);
    if (TopItem >= Range) TopItem = std::max(0, Range - 1);
    if (VScrollBar != nullptr) {
        VScrollBar->SetParams(Focused, 0, std::max(0, Range - 1), VScrollBar->PgStep,
                              VScrollBar->ArStep);
    }
    DrawView();
}

void TListViewer::SetState(std::uint16_t state, bool enable) {
    TView::SetState(state, enable);
    if ((state & (sfSelected | sfActive | sfFocused)) != 0) DrawView();
}

// The item under a local point, counting the columns; it may lie beyond the range.
int TListViewer::ItemAt(TPoint local) const {
    const int colWidth = Size.x / NumCols + 1;
    return local.y + Size.y * (local.x / colWidth) + TopItem;
}

void TListViewer::TrackMouse(TEvent& event) {
    const bool isDouble = event.Mouse.Double;
    int newItem = Focused;
    do {
        const TPoint mouse = MakeLocal(event.Mouse.Where);
        if (MouseInView(event.Mouse.Where)) {
            newItem = ItemAt(mouse);
        } else if (event.What != evMouseDown) {
            // Dragged past the top or the bottom (or a side, in columns): scroll one at a time.
            if (NumCols == 1) {
                if (mouse.y < 0) newItem = Focused - 1;
                if (mouse.y >= Size.y) newItem = Focused + 1;
            } else {
                if (mouse.x < 0) newItem = Focused - Size.y;
                if (mouse.x >= Size.x) newItem = Focused + Size.y;
                if (mouse.y < 0) newItem = Focused - Focused % std::max(1, Size.y);
                if (mouse.y >= Size.y)
                    newItem = Focused - Focused % std::max(1, Size.y) + Size.y - 1;
            }
        }
        if (newItem != Focused) {
            FocusItemNum(newItem);
            DrawView();
        }
    } while (MouseEvent(event, evMouseMove | evMouseAuto));
    FocusItemNum(newItem);
    DrawView();
    if (isDouble && Focused < Range) SelectItem(Focused);
    ClearEvent(event);
}

bool TListViewer::HandleKey(TEvent& event) {
    int newItem = Focused;
    if (event.KeyDown.CharCode() == ' ' && Focused < Range) {
        SelectItem(Focused);
    } else {
        const std::uint16_t key = event.KeyDown.KeyCode;
        const auto binding = std::find_if(kKeys.begin(), kKeys.end(),
                                          [&](const KeyBinding& b) { return b.Key == key; });
        if (binding == kKeys.end()) return false;
        const std::optional<int> target = MoveTarget(*this, binding->Move);
        if (!target) return false;
        newItem = *target;
    }
    FocusItemNum(newItem);
    DrawView();
    ClearEvent(event);
    return true;
}

void TListViewer::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.What == evMouseDown) {
        TrackMouse(event);
    } else if (event.What == evKeyDown) {
        HandleKey(event);
    } else if (event.What == evBroadcast && (Options & ofSelectable) != 0) {
        void* source = event.Message.InfoPtr;
        if (source == nullptr || (source != HScrollBar && source != VScrollBar)) return;
        if (event.Message.Command == cmScrollBarClicked) {
            Focus();
        } else if (event.Message.Command == cmScrollBarChanged) {
            if (source == VScrollBar) FocusItemNum(VScrollBar->Value);
            DrawView();
        }
    }
}

}  // namespace kalviron
