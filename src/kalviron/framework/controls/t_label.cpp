// SPDX-License-Identifier: MIT
#include "kalviron/framework/controls/t_label.h"

#include "kalviron/framework/controls/hot_key.h"
#include "kalviron/framework/streams/t_stream.h"
#include "kalviron/framework/streams/t_stream_rec.h"
#include "kalviron/framework/terminal/keys.h"
#include "kalviron/framework/views/t_group.h"

namespace kalviron {

const TStreamRec RLabel = MakeStreamRec<TLabel>(12);

TLabel::TLabel(const TRect& bounds, std::string_view text, TView* link)
    : TStaticText(bounds, text), Link(link) {
    Options |= ofPreProcess | ofPostProcess;
    EventMask |= evBroadcast;
}

TLabel::TLabel(TStream& s) : TStaticText(s) {
    linkIndex_ = s.ReadU16();
}

void TLabel::Store(TStream& s) const {
    TStaticText::Store(s);
    if (Link == nullptr) {
        s.WriteU16(linkIndex_);  // a loaded link not resolved yet is kept as it came
        return;
    }
    const int index = Owner != nullptr ? Owner->IndexOf(Link) : -1;
    s.WriteU16(index < 0 ? kNoLink : static_cast<std::uint16_t>(index));
}

void TLabel::Awaken() {
    TStaticText::Awaken();
    ResolveLink();
}

void TLabel::ResolveLink() {
    if (linkIndex_ == kNoLink || Owner == nullptr) return;
    // An index out of range (a damaged stream) leaves the label unlinked.
    TView* view = Owner->At(linkIndex_);
    if (view != this) Link = view;
    linkIndex_ = kNoLink;
}

const TPalette* TLabel::GetPalette() const {
    // normal text, highlighted text, normal shortcut, highlighted shortcut
    static const TPalette palette("\x07\x08\x09\x09");
    return &palette;
}

void TLabel::Draw() {
    ResolveLink();
    Light = Link != nullptr && Link->GetState(sfFocused);
    const std::uint16_t colors = Light ? GetColor(0x0402) : GetColor(0x0301);
    const auto normal = static_cast<std::uint8_t>(colors & 0xFF);
    TDrawBuffer b;
    b.MoveChar(0, ' ', normal, Size.x);
    if (Text != nullptr) b.MoveCText(1, *Text, colors);
    WriteLine(0, 0, Size.x, 1, b);
    if (Size.y > 1) {
        b.MoveChar(0, ' ', normal, Size.x);
        WriteLine(0, 1, Size.x, Size.y - 1, b);
    }
}

void TLabel::FocusLink(TEvent& event) {
    if (Link != nullptr && (Link->Options & ofSelectable) != 0) Link->Focus();
    ClearEvent(event);
}

void TLabel::HandleEvent(TEvent& event) {
    ResolveLink();
    TStaticText::HandleEvent(event);
    if (event.What == evMouseDown) {
        FocusLink(event);
    } else if (event.What == evKeyDown) {
        if (IsHotKeyEvent(*this, HotKey(StrOf(Text)), event)) FocusLink(event);
    } else if (event.What == evBroadcast) {
        const std::uint16_t command = event.Message.Command;
        if ((command == cmReceivedFocus || command == cmReleasedFocus) && Link != nullptr) {
            Light = Link->GetState(sfFocused);
            DrawView();
        }
    }
}

}  // namespace kalviron
