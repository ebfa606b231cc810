// SPDX-License-Identifier: MIT
#include "kalviron/framework/views/t_window.h"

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

}  // namespace

const TStreamRec RWindow = MakeStreamRec<TWindow>(4);

TWindow::TWindow(const TRect& bounds, std::string_view title, std::int16_t number)
    : TGroup(bounds), Number(number), Title(NewStr(Utf8ToCp437(title))) {
    State |= sfShadow;
    Options |= ofSelectable | ofTopSelect;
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
    Title = NewStr(s.ReadStr());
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
    s.WriteStr(StrOf(Title));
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
    std::string title(StrOf(Title));
    if (maxSize >= 0 && title.size() > static_cast<std::size_t>(maxSize)) {
        title.resize(static_cast<std::size_t>(maxSize));
    }
    return title;
}

void TWindow::HandleEvent(TEvent& event) {
    TGroup::HandleEvent(event);
    switch (event.What) {
        case evCommand:
            if (event.Message.Command == cmClose && (Flags & wfClose) != 0 &&
                (event.Message.InfoPtr == nullptr || event.Message.InfoPtr == this)) {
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

}  // namespace kalviron
