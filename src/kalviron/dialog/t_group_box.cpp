// SPDX-License-Identifier: MIT
#include "kalviron/dialog/t_group_box.h"

#include "kalviron/framework/terminal/utf8_text.h"
#include "kalviron/framework/views/t_draw_buffer.h"

namespace kalviron {

namespace {

// Code page 437 single-line box characters.
constexpr char ULC = static_cast<char>(218);
constexpr char URC = static_cast<char>(191);
constexpr char LLC = static_cast<char>(192);
constexpr char LRC = static_cast<char>(217);
constexpr char TS = static_cast<char>(196);
constexpr char LS = static_cast<char>(179);

}  // namespace

TGroupBox::TGroupBox(const TRect& Bounds, std::string_view ATitle)
    : TView(Bounds), Title(NewStr(Utf8ToCp437(ATitle))) {
    Options = ofBuffered;
}

TGroupBox::~TGroupBox() {
    DisposeStr(Title);
}

void TGroupBox::Draw() {
    const std::uint8_t color = MapColor(1);
    const int width = Size.x;
    const int height = Size.y;
    if (width <= 0 || height <= 0) return;
    TDrawBuffer b;

    b.MoveChar(0, TS, color, width);
    b.PutChar(0, ULC);
    b.PutChar(width - 1, URC);
    // Over the top line, after the corners: a long title covers the right corner and is cut at
    // the view's edge by the write.
    b.MoveStr(2, StrOf(Title), color);
    WriteLine(0, 0, width, 1, b);

    b.MoveChar(0, ' ', color, width);
    b.PutChar(0, LS);
    b.PutChar(width - 1, LS);
    if (height > 2) WriteLine(0, 1, width, height - 2, b);

    // Last, so in a box of one row the bottom line covers the top one.
    b.MoveChar(0, TS, color, width);
    b.PutChar(0, LLC);
    b.PutChar(width - 1, LRC);
    WriteLine(0, height - 1, width, 1, b);
}

}  // namespace kalviron
