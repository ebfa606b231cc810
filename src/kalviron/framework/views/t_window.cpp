// SPDX-License-Identifier: MIT
#include "kalviron/framework/views/t_window.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "kalviron/framework/streams/t_stream.h"
#include "kalviron/framework/streams/t_stream_rec.h"
#include "kalviron/framework/terminal/keys.h"
#include "kalviron/framework/terminal/utf8_text.h"
// Inherent: a window makes its frame, which in turn draws the window's title and icons.
#include "kalviron/framework/views/t_frame.h"

namespace kalviron {

namespace {

constexpr std::uint16_t kNoSubview = 0xFFFF;

// The window number a cmSelectWindowNum broadcast asks for: in its number field, or in its
// pointer field when it was sent with Message.
std::intptr_t AskedNumber(const TEvent& event) {
    if (event.Message.InfoPtr != nullptr)
        return reinterpret_cast<std::intptr_t>(event.Message.InfoPtr);
    return event.Message.InfoLong;
}

// A command for this window: sent to it (InfoPtr) or to whichever window is current (none).
bool ForWindow(const TEvent& event, const TWindow* window) {
    return event.Message.InfoPtr == nullptr || event.Message.InfoPtr == window;
}

}  // namespace

const TStreamRec RWindow = MakeStreamRec<TWindow>(4);

TWindow::TWindow(const TRect& bounds, std::string_view title, std::int16_t number)
    : TGroup(bounds), Number(number), Title(NewStr(title)) {
    State |= sfShadow;
    Options |= ofSelectable | ofTopSelect | ofTileable;
    GrowMode = gfGrowAll | gfGrowRel;
    ZoomRect = GetBounds();
    Frame = Insert(std::make_unique<TFrame>(GetExtent()));
}

TWindow::TWindow(TStream& s) : TGroup(s) {
    Flags = s.ReadU8();
    const int ax = s.ReadI16();
    const int ay = s.ReadI16();
    const int bx = s.ReadI16();
    const int by = s.ReadI16();
    ZoomRect = TRect(ax, ay, bx, by);
    Number = s.ReadI16();
    Palette = s.ReadI16();
    if (Palette < wpBlueWindow || Palette > wpGrayWindow) {
        s.Error(stDataError);
        Palette = wpBlueWindow;
    }
    const std::uint16_t frameIndex = s.ReadU16();
    if (frameIndex != kNoSubview) {
        Frame = dynamic_cast<TFrame*>(At(frameIndex));
        if (Frame == nullptr) s.Error(stDataError);
    }
    Title = NewStr(Cp437TextToUtf8(s.ReadStr()));
}

TWindow::~TWindow() {
    DisposeStr(Title);
}

void TWindow::Store(TStream& s) const {
    TGroup::Store(s);
    s.WriteU8(Flags);
    s.WriteI16(static_cast<std::int16_t>(ZoomRect.a.x));
    s.WriteI16(static_cast<std::int16_t>(ZoomRect.a.y));
    s.WriteI16(static_cast<std::int16_t>(ZoomRect.b.x));
    s.WriteI16(static_cast<std::int16_t>(ZoomRect.b.y));
    s.WriteI16(Number);
    s.WriteI16(Palette);
    const int frameIndex = IndexOf(Frame);
    s.WriteU16(frameIndex < 0 ? kNoSubview : static_cast<std::uint16_t>(frameIndex));
    s.WriteStr(Utf8ToCp437(StrOf(Title)));
}

void TWindow::Close() {
    if (!Valid(cmClose) || Owner == nullptr) return;
    std::unique_ptr<TView> self = Owner->Delete(this);
    // `self` destroys the window here; nothing may touch it after this line.
}

const TPalette* TWindow::GetPalette() const {
    // frame passive, frame active, frame icon, scroll bar page, scroll bar icons, scroller normal
    // text, scroller selected text, reserved: one set of eight in the application palette each.
    static const TPalette blue("\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F");
    static const TPalette cyan("\x10\x11\x12\x13\x14\x15\x16\x17");
    static const TPalette gray("\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F");
    switch (Palette) {
        case wpCyanWindow:
            return &cyan;
        case wpGrayWindow:
            return &gray;
        default:
            return &blue;
    }
}

std::string TWindow::GetTitle(int maxSize) const {
    const std::string_view title = StrOf(Title);
    if (maxSize < 0) return std::string(title);
    return std::string(title.substr(0, TDrawBuffer::FitText(title, maxSize)));
}

void TWindow::HandleEvent(TEvent& event) {
    TGroup::HandleEvent(event);
    switch (event.What) {
        case evCommand:
            if (event.Message.Command == cmZoom && (Flags & wfZoom) != 0 &&
                ForWindow(event, this)) {
                ClearEvent(event);
                Zoom();
                return;
            }
            if (event.Message.Command == cmResize && (Flags & (wfMove | wfGrow)) != 0 &&
                ForWindow(event, this)) {
                const std::uint8_t mode = ((Flags & wfMove) != 0 ? dmDragMove : 0) |
                                          ((Flags & wfGrow) != 0 ? dmDragGrow : 0);
                DragWindow(event, mode);
                ClearEvent(event);
                return;
            }
            if (event.Message.Command == cmClose && (Flags & wfClose) != 0 &&
                ForWindow(event, this)) {
                ClearEvent(event);
                if (GetState(sfModal)) {
                    // A modal window is closed by its loop: ask it to cancel.
                    TEvent cancel = TEvent::Command(cmCancel);
                    PutEvent(cancel);
                } else {
                    Close();  // may destroy this window: return at once
                }
                return;
            }
            break;
        case evKeyDown:
            if (event.KeyDown.KeyCode == kbTab || event.KeyDown.KeyCode == kbShiftTab) {
                FocusNext(event.KeyDown.KeyCode == kbShiftTab);
                ClearEvent(event);
            }
            break;
        case evBroadcast:
            if (event.Message.Command == cmSelectWindowNum && Number != wnNoNumber &&
                AskedNumber(event) == Number && (Options & ofSelectable) != 0) {
                Select();
                ClearEvent(event);
            }
            break;
        default:
            break;
    }
}

void TWindow::SetState(std::uint16_t state, bool enable) {
    TGroup::SetState(state, enable);
    // A window is active while it is its owner's current view.
    if ((state & sfSelected) != 0) SetState(sfActive, enable);
    if ((state & (sfActive | sfDragging)) != 0 && Frame != nullptr) Frame->DrawView();
}

void TWindow::SizeLimits(TPoint& min, TPoint& max) {
    TView::SizeLimits(min, max);
    min = MinWinSize;
}

bool TWindow::Zoomed() const {
    return Owner != nullptr && GetBounds() == Owner->GetExtent();
}

void TWindow::Zoom() {
    if (Owner == nullptr) return;
    TRect r = Owner->GetExtent();
    if (Zoomed()) {
        r = Reachable(ZoomRect);
    } else {
        ZoomRect = GetBounds();
    }
    Locate(r);
}

void TWindow::CalcBounds(TRect& bounds, TPoint delta) {
    if (Owner == nullptr) {
        TGroup::CalcBounds(bounds, delta);
        return;
    }
    const TRect from = wanted_.value_or(GetBounds());
    const bool zoomed = from == TRect({0, 0}, Owner->Size - delta);
    const TRect grown = zoomed ? Owner->GetExtent() : Grown(from, delta);
    bounds = grown;
    if (zoomed || (GrowMode & gfGrowAll) != 0) FitSize(bounds);
    bounds = Reachable(bounds);
    wanted_.reset();
    if (bounds != grown) {
        wanted_ = grown;
        shownAt_ = bounds;
    }
}

void TWindow::ChangeBounds(const TRect& bounds) {
    if (wanted_ && bounds != shownAt_) wanted_.reset();
    TGroup::ChangeBounds(bounds);
}

TRect TWindow::Reachable(TRect bounds) const {
    if (Owner == nullptr) return bounds;
    const TPoint room = Owner->Size;
    const int shown = std::max(std::min({MinShownColumns, bounds.Width(), room.x}), 0);
    int dx = 0;
    if (bounds.a.x > room.x - shown) {
        dx = room.x - shown - bounds.a.x;
    } else if (bounds.b.x < shown) {
        dx = shown - bounds.b.x;
    }
    const int top = std::clamp(bounds.a.y, 0, std::max(room.y - 1, 0));
    bounds.Move(dx, top - bounds.a.y);
    return bounds;
}

void TWindow::DragWindow(TEvent& event, std::uint8_t mode) {
    if (Owner == nullptr) return;
    // For a move, narrowed so that it leaves MinShownColumns on the owner, where no limit of
    // the drag mode holds the window whole; a resize alone keeps the corner on the owner.
    TRect limits = Owner->GetExtent();
    const int keep = std::max(std::min({MinShownColumns, Size.x, limits.b.x}) - 1, 0);
    const auto dragMode = static_cast<std::uint8_t>(DragMode | mode);
    if ((dragMode & dmDragMove) != 0 && (dragMode & dmLimitLoX) == 0) limits.a.x += keep;
    if ((dragMode & dmDragMove) != 0 && (dragMode & dmLimitHiX) == 0) limits.b.x -= keep;
    TPoint min;
    TPoint max;
    SizeLimits(min, max);
    DragView(event, dragMode, limits, min, max);
}

}  // namespace kalviron
