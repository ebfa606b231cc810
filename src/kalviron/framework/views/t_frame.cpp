// SPDX-License-Identifier: MIT
#include "kalviron/framework/views/t_frame.h"

#include <string>

#include "kalviron/framework/streams/t_stream.h"
#include "kalviron/framework/streams/t_stream_rec.h"
#include "kalviron/framework/views/t_group.h"
// Inherent: a frame draws its window's title, number and icons.
#include "kalviron/framework/views/t_window.h"

namespace kalviron {

namespace {

// Box-drawing characters: top left, top, top right, side, bottom left, bottom right.
struct TFrameChars {
    char TopLeft, Horizontal, TopRight, Vertical, BottomLeft, BottomRight;
};
constexpr TFrameChars kSingle{'\xDA', '\xC4', '\xBF', '\xB3', '\xC0', '\xD9'};
constexpr TFrameChars kDouble{'\xC9', '\xCD', '\xBB', '\xBA', '\xC8', '\xBC'};

// Room the corners and the icons leave for the title.
constexpr int kTitleMargin = 10;

}  // namespace

const TStreamRec RFrame = MakeStreamRec<TFrame>(3);

// The right and bottom edges follow the owner's, so the frame keeps covering the window after a
// resize. TGroup delivers only events that match EventMask, hence the added evBroadcast.
TFrame::TFrame(const TRect& bounds) : TView(bounds) {
    GrowMode = gfGrowHiX | gfGrowHiY;
    EventMask |= evBroadcast;
}

TFrame::TFrame(TStream& s) : TView(s) {}

const TPalette* TFrame::GetPalette() const {
    // passive frame, passive title, active frame, active title, icons
    static const TPalette palette("\x01\x01\x02\x02\x03");
    return &palette;
}

// False for a passive window as well, so Draw and HandleEvent agree: an icon that is not drawn
// cannot be clicked.
bool TFrame::HasIcon(std::uint8_t flag) const {
    const auto* window = dynamic_cast<const TWindow*>(Owner);
    return window != nullptr && (window->Flags & flag) != 0 && window->GetState(sfActive);
}

bool TFrame::OverCloseIcon(TPoint local) const {
    return local.y == 0 && local.x >= CloseIconLeft && local.x <= CloseIconRight;
}

// With Size.x = 20 the icon takes columns 15 to 17, both ends included.
bool TFrame::OverZoomIcon(TPoint local) const {
    return local.y == 0 && local.x >= Size.x - ZoomIconLeftFromRight &&
           local.x <= Size.x - ZoomIconRightFromRight;
}

void TFrame::Draw() {
    const bool active = Owner != nullptr && Owner->GetState(sfActive);
    const bool dragging = Owner != nullptr && Owner->GetState(sfDragging);
    std::uint16_t frameColors = 0;  // low: the lines, high: the icons
    std::uint8_t titleColor = 0;
    // Dragging is tested first because a dragged window can be active too; it then gets palette
    // entry 5 for lines, icons and title alike.
    if (dragging) {
        frameColors = GetColor(0x0505);
        titleColor = static_cast<std::uint8_t>(GetColor(5));
    } else if (!active) {
        frameColors = GetColor(0x0101);
        titleColor = static_cast<std::uint8_t>(GetColor(2));
    } else {
        frameColors = GetColor(0x0503);
        titleColor = static_cast<std::uint8_t>(GetColor(4));
    }
    const auto lineColor = static_cast<std::uint8_t>(frameColors & 0xFF);
    const TFrameChars& c = active && !dragging ? kDouble : kSingle;
    const int w = Size.x;
    TDrawBuffer b;

    // Top line: corners, the title, the close icon.
    b.MoveChar(0, c.Horizontal, lineColor, w);
    b.PutChar(0, c.TopLeft);
    b.PutChar(w - 1, c.TopRight);
    if (const auto* window = dynamic_cast<const TWindow*>(Owner); window != nullptr) {
        const int room = w - kTitleMargin;
        if (room > 0) {
            std::string title = window->GetTitle(room);
            // GetTitle was told the room, but its answer is cut again here, since the centring
            // below relies on len being at most room.
            title.resize(TDrawBuffer::FitText(title, room));
            if (!title.empty()) {
                const int len = TDrawBuffer::TextWidth(title);
                // For w = 30 and a title 7 wide, at is 11, with blanks at 10 and 18. The longest
                // title, 20 wide, puts its blanks at 4 and 25, cells the icons also use, so the
                // icons are drawn after it.
                const int at = (w - len) / 2;
                b.MoveChar(at - 1, ' ', titleColor, 1);
                b.MoveText(at, title, titleColor);
                b.MoveChar(at + len, ' ', titleColor, 1);
            }
        }
        // At the smallest width that passes, 6, the icon fills columns 2 to 4 and the corner keeps
        // column 5.
        if (HasIcon(wfClose) && !dragging && w > CloseIconRight + 1) {
            b.MoveCStr(CloseIconLeft, "[~\xFE~]", frameColors);
        }
        // Only where it leaves the close icon whole.
        if (HasIcon(wfZoom) && !dragging && w - ZoomIconLeftFromRight > CloseIconRight + 1) {
            b.MoveCStr(w - ZoomIconLeftFromRight, window->Zoomed() ? "[~\x12~]" : "[~\x18~]",
                       frameColors);
        }
    }
    WriteLine(0, 0, w, 1, b);

    // The sides, with the window's background between them.
    if (Size.y > 2) {
        b.MoveChar(0, ' ', lineColor, w);
        b.PutChar(0, c.Vertical);
        b.PutChar(w - 1, c.Vertical);
        WriteLine(0, 1, w, Size.y - 2, b);
    }

    if (Size.y > 1) {
        b.MoveChar(0, c.Horizontal, lineColor, w);
        b.PutChar(0, c.BottomLeft);
        b.PutChar(w - 1, c.BottomRight);
        WriteLine(0, Size.y - 1, w, 1, b);
    }
}

// Keeps reading mouse events into `event` until MouseEvent answers false, then tests the last one
// with `over`, so moving off the icon before letting go cancels the click. The command is queued
// for the owner, and the event is cleared either way.
void TFrame::TrackIcon(TEvent& event, std::uint16_t command, bool (TFrame::*over)(TPoint) const) {
    while (MouseEvent(event, evMouseMove | evMouseAuto)) {
    }
    // It counts only with the button let go over the icon.
    if (event.What == evMouseUp && (this->*over)(MakeLocal(event.Mouse.Where))) {
        TEvent e = TEvent::Command(command, Owner);
        PutEvent(e);
    }
    ClearEvent(event);
}

void TFrame::DragWindow(TEvent& event, std::uint8_t mode) {
    if (auto* window = dynamic_cast<TWindow*>(Owner); window != nullptr) {
        window->DragWindow(event, mode);
    }
    ClearEvent(event);
}

void TFrame::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.What != evMouseDown) return;
    const TPoint local = MakeLocal(event.Mouse.Where);
    const auto* window = dynamic_cast<const TWindow*>(Owner);
    if (window == nullptr) return;
    const std::uint8_t flags = window->Flags;
    // Tested before the top line: in a window one row high both are row 0, and the last two
    // columns then resize.
    if (local.y == Size.y - 1 && local.x >= Size.x - 2 && (flags & wfGrow) != 0) {
        DragWindow(event, dmDragGrow);
        return;
    }
    if (local.y != 0) return;
    // The icons come before the double click, so a double click on one is tracked as a press. On a
    // passive window HasIcon is false, and the same columns fall through to zooming or moving.
    if (HasIcon(wfClose) && OverCloseIcon(local)) {
        TrackIcon(event, cmClose, &TFrame::OverCloseIcon);
    } else if (HasIcon(wfZoom) && OverZoomIcon(local)) {
        TrackIcon(event, cmZoom, &TFrame::OverZoomIcon);
    } else if (event.Mouse.Double && (flags & wfZoom) != 0) {
        TEvent zoom = TEvent::Command(cmZoom, Owner);
        PutEvent(zoom);
        ClearEvent(event);
    } else if ((flags & wfMove) != 0) {
        DragWindow(event, dmDragMove);
    }
}

// TGroup::SetState changes the owner's own state before passing sfActive and sfDragging on to its
// subviews, so Draw, which reads the owner's state, already sees the new one.
void TFrame::SetState(std::uint16_t state, bool enable) {
    TView::SetState(state, enable);
    if ((state & (sfActive | sfDragging)) != 0) DrawView();
}

}  // namespace kalviron
