// SPDX-License-Identifier: MIT
#include "kalviron/framework/editor/t_indicator.h"

#include <algorithm>
#include <string>

#include "kalviron/framework/views/t_group.h"

namespace kalviron {

namespace {

// Draws the cursor's position as a single row over a stretch of frame line. SetValue stores the
// position and redraws only when something differs, while SetState redraws when the active or
// dragging flag is touched. Draw picks the double line and the second palette entry only while the
// owner is active and the view itself is not being dragged.
constexpr char kSingleLine = '\xC4';  // CP437 box drawings
constexpr char kDoubleLine = '\xCD';
constexpr char kModifiedMark = '*';

}  // namespace

TIndicator::TIndicator(const TRect& bounds) : TView(bounds) {
    GrowMode = gfGrowLoY | gfGrowHiY;
}

const TPalette* TIndicator::GetPalette() const {
    static const TPalette palette("\x01\x02");  // the frame passive and active
    return &palette;
}

void TIndicator::Draw() {
    const bool active = Owner != nullptr && Owner->GetState(sfActive) && !GetState(sfDragging);
    const auto color = static_cast<std::uint8_t>(GetColor(active ? 2 : 1));
    TDrawBuffer b;
    b.MoveChar(0, active ? kDoubleLine : kSingleLine, color, Size.x);
    if (Modified) b.PutChar(0, kModifiedMark);
    const std::string text =
        " " + std::to_string(Line + 1) + ":" + std::to_string(Column + 1) + " ";
    // Lines the colon up on cell 8: " 12:5 " has it at index 3, so the text starts at 5. From
    // seven digits on the start stays at 1, which keeps cell 0 for the modified mark.
    const int at = std::max(1, 8 - static_cast<int>(text.find(':')));
    b.MoveStr(at, text, color);
    WriteLine(0, 0, Size.x, 1, b);
}

void TIndicator::SetState(std::uint16_t state, bool enable) {
    TView::SetState(state, enable);
    if ((state & (sfActive | sfDragging)) != 0) DrawView();
}

void TIndicator::SetValue(std::size_t line, std::size_t column, bool modified) {
    if (line == Line && column == Column && modified == Modified) return;
    Line = line;
    Column = column;
    Modified = modified;
    DrawView();
}

}  // namespace kalviron
