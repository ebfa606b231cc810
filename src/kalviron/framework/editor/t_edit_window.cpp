// SPDX-License-Identifier: MIT
#include "kalviron/framework/editor/t_edit_window.h"

#include <string_view>

#include "kalviron/base/unicode_text.h"
#include "kalviron/framework/controls/t_scroll_bar.h"
#include "kalviron/framework/editor/t_file_editor.h"
#include "kalviron/framework/editor/t_indicator.h"

namespace kalviron {

namespace {

// Frames a file editor with two scroll bars and an indicator, and takes the window's title from
// the editor. The constructor makes the bars and the indicator first, since the editor is given
// pointers to them; Open then loads the file. These constants share out the bottom edge, with the
// indicator in columns 2 to 15 and the scroll bar from 18.
constexpr int kIndicatorLeft = 2;
constexpr int kIndicatorRight = 16;
constexpr int kHorizontalBarLeft = 18;

}  // namespace

TEditWindow::TEditWindow(const TRect& bounds, std::string_view fileName, std::int16_t number)
    : TWindow(bounds, "", number) {
    // The base was given an empty title because GetTitle answers from the editor.
    Flags = wfMove | wfGrow | wfClose | wfZoom;
    Options |= ofTileable;
    const TPoint s = Size;
    auto* vBar = Insert(std::make_unique<TScrollBar>(TRect(s.x - 1, 1, s.x, s.y - 1)));
    vBar->GrowMode = gfGrowLoX | gfGrowHiX | gfGrowHiY;
    auto* hBar =
        Insert(std::make_unique<TScrollBar>(TRect(kHorizontalBarLeft, s.y - 1, s.x - 2, s.y)));
    hBar->GrowMode = gfGrowLoY | gfGrowHiY | gfGrowHiX;
    Indicator =
        Insert(std::make_unique<TIndicator>(TRect(kIndicatorLeft, s.y - 1, kIndicatorRight, s.y)));
    TRect inside = GetExtent();
    // One cell on each side is left to the frame, where the bars and the indicator lie.
    inside.Grow(-1, -1);
    Editor = Insert(std::make_unique<TFileEditor>(inside, hBar, vBar, Indicator, fileName));
}

std::unique_ptr<TEditWindow> TEditWindow::Open(const TRect& bounds, std::string_view fileName,
                                               std::int16_t number) {
    auto window = std::make_unique<TEditWindow>(bounds, fileName, number);
    // On failure the window goes with its unique_ptr, and its subviews with it.
    if (!window->Editor->Load()) return nullptr;
    return window;
}

std::string TEditWindow::GetTitle(int maxSize) const {
    std::string name = Editor->DisplayName();
    if (maxSize < 0) return name;
    // The end of a long path says most about it: as many whole characters of it as fit.
    std::size_t begin = name.size();
    int columns = 0;
    while (begin > 0) {
        const std::size_t previous = PrevGraphemeBegin(name, begin);
        columns += GraphemeWidth(std::string_view(name).substr(previous, begin - previous));
        // For "dir/a.txt" and maxSize 5, "a.txt" fills the five columns; the "/" would make six
        // and is left out.
        if (columns > maxSize) break;
        begin = previous;
    }
    return name.substr(begin);
}

void TEditWindow::SizeLimits(TPoint& min, TPoint& max) {
    TWindow::SizeLimits(min, max);
    // At the least width, 24, the horizontal bar still has the four columns from 18 to 21.
    min.x = std::max(min.x, kIndicatorRight + 8);
}

}  // namespace kalviron
