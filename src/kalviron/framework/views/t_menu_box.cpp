// SPDX-License-Identifier: MIT
#include "kalviron/framework/views/t_menu_box.h"

#include <algorithm>

#include "kalviron/framework/views/t_group.h"

namespace kalviron {

namespace {

// Sizes, places and draws a dropped-down menu and keeps its scroll position. SizeFor and Place
// give the bounds, both at construction and when the owner's size changes. first_ is the item on
// the top row; ItemBounds and Draw both count from it, so a click finds the item drawn there. A
// new highlight reaches ShowCurrent through CurrentChanged, which moves first_ before the redraw.
constexpr char kTopLeft = '\xDA';
constexpr char kTopRight = '\xBF';
constexpr char kBottomLeft = '\xC0';
constexpr char kBottomRight = '\xD9';
constexpr char kHorizontal = '\xC4';
constexpr char kVertical = '\xB3';
constexpr char kSeparatorLeft = '\xC3';
constexpr char kSeparatorRight = '\xB4';
constexpr char kSubMenuArrow = '\x10';
constexpr char kMoreAbove = '\x1E';
constexpr char kMoreBelow = '\x1F';

// The frame, a blank on each side of the text.
constexpr int kChrome = 4;
// Between an item's name and its key text or arrow.
constexpr int kKeyGap = 2;

int RightPartWidth(const TMenuItem& item) {
    if (item.IsSubMenu()) return 1;
    return item.KeyText.empty() ? 0 : TDrawBuffer::TextWidth(item.KeyText);
}

}  // namespace

// wanted_ keeps the corner asked for, not the fitted one, so CalcBounds can move the box back when
// room returns.
TMenuBox::TMenuBox(const std::vector<TMenuItem>& items, TPoint where, const TRect& limits)
    : TMenuView(Place(where, SizeFor(items), limits), &items), wanted_(where) {
    State |= sfShadow;
}

// A name of 4 columns with "F3" needs 4 + 2 + 2 = 8, and 12 with kChrome. Separators add a row but
// no width.
TPoint TMenuBox::SizeFor(const std::vector<TMenuItem>& items) {
    int width = 0;
    for (const TMenuItem& item : items) {
        if (item.IsSeparator()) continue;
        const int right = RightPartWidth(item);
        width =
            std::max(width, TDrawBuffer::CTextWidth(item.Name) + (right > 0 ? kKeyGap + right : 0));
    }
    return {width + kChrome, static_cast<int>(items.size()) + 2};
}

TRect TMenuBox::Place(TPoint where, TPoint size, const TRect& limits) {
    constexpr int kOneItem = 3;
    size.y = std::min(size.y, std::max(kOneItem, limits.b.y - limits.a.y));
    // With limits 80 wide, a box of 20 wanted at 70 lands at 60. The outer max wins when the box
    // is too wide, so its left edge stays in view.
    const int x = std::max(limits.a.x, std::min(where.x, limits.b.x - size.x));
    const int y = std::max(limits.a.y, std::min(where.y, limits.b.y - size.y));
    return TRect({x, y}, TPoint{x + size.x, y + size.y});
}

TRect TMenuBox::ItemBounds(int index) const {
    const int row = index - first_;
    if (row < 0 || row >= Rows()) return TRect();  // scrolled out of sight
    // The frame is left out, so a point on it matches no item.
    return TRect(1, row + 1, Size.x - 1, row + 2);
}

void TMenuBox::CalcBounds(TRect& bounds, TPoint /*delta*/) {
    bounds = GetBounds();
    if (Owner == nullptr) return;
    bounds = Place(wanted_, SizeFor(Items()), Owner->GetExtent());
    // The new bounds are not applied yet, so Rows() would still give the old height.
    ShowCurrent(bounds.b.y - bounds.a.y - 2);
}

void TMenuBox::CurrentChanged() {
    ShowCurrent(Rows());
}

void TMenuBox::ShowCurrent(int rows) {
    const int n = static_cast<int>(Items().size());
    // With no rows the clamp below would have its lower bound above its upper one, which
    // std::clamp does not allow.
    rows = std::max(rows, 1);
    // With 5 rows and item 7 highlighted, first_ is held within 3 to 7, so scrolling goes no
    // further than needed.
    if (Current() >= 0) first_ = std::clamp(first_, Current() - rows + 1, Current());
    // Closes the gap below the last item when the box grows; the highlighted item stays in sight.
    first_ = std::clamp(first_, 0, std::max(0, n - rows));
}

void TMenuBox::Draw() {
    const auto frame = static_cast<std::uint8_t>(GetColor(1));
    TDrawBuffer b;
    b.MoveChar(0, kTopLeft, frame, 1);
    b.MoveChar(1, kHorizontal, frame, Size.x - 2);
    b.MoveChar(Size.x - 1, kTopRight, frame, 1);
    if (HidesAbove()) b.MoveChar(Size.x - 2, kMoreAbove, frame, 1);
    WriteLine(0, 0, Size.x, 1, b);
    const int rows = std::min(Rows(), static_cast<int>(Items().size()) - first_);
    for (int row = 0; row < rows; ++row) {
        const int i = first_ + row;
        const TMenuItem& item = Items()[static_cast<std::size_t>(i)];
        if (item.IsSeparator()) {
            b.MoveChar(0, kSeparatorLeft, frame, 1);
            b.MoveChar(1, kHorizontal, frame, Size.x - 2);
            b.MoveChar(Size.x - 1, kSeparatorRight, frame, 1);
        } else {
            const std::uint16_t colors = ItemColors(i);
            const auto plain = static_cast<std::uint8_t>(colors & 0xFF);
            b.MoveChar(0, kVertical, frame, 1);
            b.MoveChar(1, ' ', plain, Size.x - 2);
            b.MoveChar(Size.x - 1, kVertical, frame, 1);
            b.MoveCText(2, item.Name, colors);
            // Right-aligned with one blank before the frame: in a box 12 wide, "F3" starts at
            // column 8 and the frame is at 11.
            const int right = Size.x - 2 - RightPartWidth(item);
            if (item.IsSubMenu()) {
                b.MoveChar(right, kSubMenuArrow, plain, 1);
            } else if (!item.KeyText.empty()) {
                b.MoveText(right, item.KeyText, plain);
            }
        }
        WriteLine(0, row + 1, Size.x, 1, b);
    }
    b.MoveChar(0, kBottomLeft, frame, 1);
    b.MoveChar(1, kHorizontal, frame, Size.x - 2);
    b.MoveChar(Size.x - 1, kBottomRight, frame, 1);
    if (HidesBelow()) b.MoveChar(Size.x - 2, kMoreBelow, frame, 1);
    WriteLine(0, rows + 1, Size.x, 1, b);
}

}  // namespace kalviron
