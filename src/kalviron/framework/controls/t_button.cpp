// SPDX-License-Identifier: MIT
#include "kalviron/framework/controls/t_button.h"

#include "kalviron/framework/controls/hot_key.h"
#include "kalviron/framework/streams/t_stream.h"
#include "kalviron/framework/streams/t_stream_rec.h"
#include "kalviron/framework/terminal/keys.h"
#include "kalviron/framework/terminal/utf8_text.h"
#include "kalviron/framework/views/t_group.h"

namespace kalviron {

namespace {

// Draws a push button and turns clicks, keys and broadcasts into its command. HandleEvent sorts
// the input, and each accepted route ends in Press, which broadcasts the command to the owner or
// puts it out as an event, depending on bfBroadcast. DrawState paints both the raised and the
// pressed picture, and TrackMouse switches between them while the mouse is held. AmDefault ties
// the buttons of one owner together: SetState hands a change of focus to MakeDefault, whose
// broadcasts make the bfDefault button give up the default role and take it back.
constexpr std::uint8_t kKnownFlags = bfDefault | bfLeftJust | bfBroadcast;

// The shadow around the body: a half block at the top right, full blocks below it, and upper
// half blocks along the bottom row.
constexpr char kShadowTop = static_cast<char>(0xDC);
constexpr char kShadowSide = static_cast<char>(0xDB);
constexpr char kShadowBottom = static_cast<char>(0xDF);

}  // namespace

const TStreamRec RButton = MakeStreamRec<TButton>(10);

TButton::TButton(const TRect& bounds, std::string_view title, std::uint16_t command,
                 std::uint8_t flags)
    : TView(bounds),
      Title(NewStr(title)),
      Command(command),
      Flags(flags),
      AmDefault((flags & bfDefault) != 0) {
    Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    // Without broadcasts in the mask the button would miss cmDefault and the two messages that
    // move the default role.
    EventMask |= evBroadcast;
}

// Reads the fields in the order Store writes them. The two must change together, or whatever
// follows on the stream is misread.
TButton::TButton(TStream& s) : TView(s) {
    Title = NewStr(Cp437TextToUtf8(s.ReadStr()));
    Command = s.ReadU16();
    // Bits outside the known flags are dropped: a stored 0x13 loads as 0x03, default and
    // left-justified.
    Flags = static_cast<std::uint8_t>(s.ReadU8() & kKnownFlags);
    AmDefault = s.ReadU8() != 0;
}

TButton::~TButton() {
    DisposeStr(Title);
}

void TButton::Store(TStream& s) const {
    TView::Store(s);
    s.WriteStr(Utf8ToCp437(StrOf(Title)));
    s.WriteU16(Command);
    s.WriteU8(Flags);
    // Stored apart from Flags, since a focused button can hold the default role without having
    // bfDefault.
    s.WriteU8(AmDefault ? 1 : 0);
}

const TPalette* TButton::GetPalette() const {
    // normal, default, focused, disabled, normal shortcut, default shortcut, focused shortcut,
    // shadow
    static const TPalette palette("\x0A\x0B\x0C\x0D\x0E\x0E\x0E\x0F");
    return &palette;
}

void TButton::Draw() {
    DrawState(false);
}

// The low byte of a colour pair paints the text and the high byte the shortcut, so 0x0703 takes
// palette entries 3 and 7. The order of the tests is the precedence: a disabled button looks
// disabled even when it is the default.
void TButton::DrawState(bool down) {
    std::uint16_t colors = 0;
    if (GetState(sfDisabled)) {
        colors = GetColor(0x0404);
    } else if (GetState(sfFocused)) {
        colors = GetColor(0x0703);
    } else if (AmDefault) {
        colors = GetColor(0x0602);
    } else {
        colors = GetColor(0x0501);
    }
    const auto body = static_cast<std::uint8_t>(colors & 0xFF);
    const auto shadow = static_cast<std::uint8_t>(GetColor(8));
    const int right = Size.x - 1;
    // Heights 2 and 3 put the title in row 0, height 4 in row 1. Height 1 gives -1, so no title is
    // drawn and the shadow row is all there is.
    const int titleRow = Size.y / 2 - 1;
    TDrawBuffer b;
    for (int y = 0; y + 1 < Size.y; ++y) {
        // Column 0 is a margin in the owner's colour; pressed, the body moves one column right
        // onto the shadow.
        b.MoveChar(0, ' ', body, Size.x);
        b.PutAttribute(0, shadow);
        int start = 1;
        if (down) {
            b.PutAttribute(1, shadow);
            start = 2;
        } else {
            b.PutAttribute(right, shadow);
            b.PutChar(right, y == 0 ? kShadowTop : kShadowSide);
        }
        if (y == titleRow && Title != nullptr) {
            int indent = 1;
            if ((Flags & bfLeftJust) == 0) {
                // With Size.x 10 and a title two cells wide this is (9 - 2 - 1) / 2 = 3, leaving
                // three body cells on both sides.
                indent = (right - TDrawBuffer::CTextWidth(*Title) - 1) / 2;
                if (indent < 1) indent = 1;
            }
            // The title stays on the body: it is cut before the shadow column.
            TDrawBuffer title;
            const int width = right - 1;
            title.MoveChar(0, ' ', body, width);
            title.MoveCText(indent, *Title, colors);
            // Copying the same cells to `start` moves title and body together: at width 10 they
            // fill columns 1 to 8 raised and 2 to 9 pressed.
            b.MoveBuf(start, title.Data(), width);
        }
        WriteLine(0, y, Size.x, 1, b);
    }
    if (Size.y >= 1) {
        b.MoveChar(0, ' ', shadow, 2);
        b.MoveChar(2, down ? ' ' : kShadowBottom, shadow, Size.x - 2);
        WriteLine(0, Size.y - 1, Size.x, 1, b);
    }
}

void TButton::TrackMouse(TEvent& event) {
    TRect clickRect = GetExtent();
    clickRect.a.x++;
    clickRect.b.y--;  // pressed, the body covers the shadow column too
    bool down = false;
    do {
        const bool inside = clickRect.Contains(MakeLocal(event.Mouse.Where));
        // Redraws only when the mouse crosses the edge, not on each move or auto event.
        if (inside != down) {
            down = inside;
            DrawState(down);
        }
    } while (MouseEvent(event, evMouseMove | evMouseAuto));
    // The button is pressed only when the mouse is let go over it.
    down = event.What == evMouseUp && clickRect.Contains(MakeLocal(event.Mouse.Where));
    DrawState(false);
    if (down) Press();
}

void TButton::HandleEvent(TEvent& event) {
    if (event.What == evMouseDown) {
        TRect clickRect = GetExtent();
        clickRect.a.x++;
        clickRect.b.x--;
        clickRect.b.y--;
        // The margin and the shadow are not part of the button.
        if (!clickRect.Contains(MakeLocal(event.Mouse.Where))) {
            ClearEvent(event);
            return;
        }
    }
    TView::HandleEvent(event);
    switch (event.What) {
        case evMouseDown:
            if (!GetState(sfDisabled)) TrackMouse(event);
            ClearEvent(event);
            break;
        case evKeyDown: {
            const bool hotKey = IsHotKeyEvent(*this, HotKey(StrOf(Title)), event);
            const bool space = GetState(sfFocused) && event.KeyDown.CharCode() == ' ';
            if (hotKey || space) {
                Press();
                ClearEvent(event);
            }
            break;
        }
        case evBroadcast:
            switch (event.Message.Command) {
                case cmDefault:
                    // AmDefault decides here, not bfDefault, so Enter reaches the button that has
                    // borrowed the role.
                    if (AmDefault && !GetState(sfDisabled)) {
                        Press();
                        ClearEvent(event);
                    }
                    break;
                case cmGrabDefault:
                case cmReleaseDefault:
                    if ((Flags & bfDefault) != 0) {
                        // The event is left uncleared, so the remaining views of the owner can
                        // still receive it.
                        AmDefault = event.Message.Command == cmReleaseDefault;
                        DrawView();
                    }
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

// When a plain Cancel gets the focus beside a bfDefault OK, cmGrabDefault clears AmDefault in OK
// and Cancel sets its own; losing the focus reverses both. A bfDefault button returns at once, as
// its AmDefault follows the broadcasts of the others.
void TButton::MakeDefault(bool enable) {
    if ((Flags & bfDefault) != 0) return;
    Message(Owner, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
    AmDefault = enable;
    DrawView();
}

void TButton::Press() {
    if ((Flags & bfBroadcast) != 0) {
        Message(Owner, evBroadcast, Command, this);
    } else {
        TEvent e = TEvent::Command(Command, this);
        PutEvent(e);
    }
}

void TButton::SetState(std::uint16_t state, bool enable) {
    // The base goes first so that the redraws below see the new state.
    TView::SetState(state, enable);
    if ((state & (sfSelected | sfActive | sfFocused)) != 0) DrawView();
    if ((state & sfFocused) != 0) MakeDefault(enable);
}

}  // namespace kalviron
