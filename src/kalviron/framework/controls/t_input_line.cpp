// SPDX-License-Identifier: MIT
#include "kalviron/framework/controls/t_input_line.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "kalviron/framework/streams/t_stream.h"
#include "kalviron/framework/streams/t_stream_rec.h"
#include "kalviron/framework/terminal/keys.h"

namespace kalviron {

// Edits one line of CP437 text, one byte a character, so cursor, scroll offset and selection are
// plain byte indexes into Data. HandleEvent sends keys, mouse and pastes to their handlers while
// the line is selected; typed and pasted text both go in through InsertText, which enforces
// MaxLen. ClampPositions must run before the positions index Data, since other code may have
// changed the text. Outside callers exchange the text as a record, a length byte followed by
// MaxLen bytes, and the UTF-8 functions at the end convert through that same record.
const TStreamRec RInputLine = MakeStreamRec<TInputLine>(20);

namespace {

constexpr char kLeftArrow = '\x11';   // CP437 17
constexpr char kRightArrow = '\x10';  // CP437 16

// Only the blank separates words, so "a.b" is a single word for Ctrl+Left and Ctrl+Right.
bool IsWordChar(char c) {
    return c != ' ';
}

}  // namespace

// The length limit is forced into 0 to MaxCapacity. With ofFirstClick, the click that selects the
// line also places the cursor.
TInputLine::TInputLine(const TRect& bounds, int maxLen)
    : TView(bounds), MaxLen(std::clamp(maxLen, 0, MaxCapacity)) {
    State |= sfCursorVis;
    Options |= ofSelectable | ofFirstClick;
}

// Reads the fields in the order Store writes them; the two must change together. Values from a
// stream are not taken on trust: a failed read leaves an empty text, a long one is cut to MaxLen,
// and the positions are clamped last, against the final text.
TInputLine::TInputLine(TStream& s) : TView(s) {
    const int maxLen = s.ReadU16();
    CurPos = s.ReadI16();
    FirstPos = s.ReadI16();
    SelStart = s.ReadI16();
    SelEnd = s.ReadI16();
    Data = s.ReadStr();
    if (maxLen > MaxCapacity) s.Error(stDataError);
    MaxLen = std::min(maxLen, MaxCapacity);
    if (s.Status != stOk) Data.clear();
    if (static_cast<int>(Data.size()) > MaxLen) Data.resize(static_cast<std::size_t>(MaxLen));
    ClampPositions();
}

TInputLine::~TInputLine() = default;

void TInputLine::Store(TStream& s) const {
    TView::Store(s);
    s.WriteU16(static_cast<std::uint16_t>(MaxLen));
    s.WriteI16(static_cast<std::int16_t>(CurPos));
    s.WriteI16(static_cast<std::int16_t>(FirstPos));
    s.WriteI16(static_cast<std::int16_t>(SelStart));
    s.WriteI16(static_cast<std::int16_t>(SelEnd));
    s.WriteStr(Data);
}

// Keeps every position within the text, whoever changed the text last (a subclass rewriting
// Data in its Valid, say).
void TInputLine::ClampPositions() {
    const int len = static_cast<int>(Data.size());
    CurPos = std::clamp(CurPos, 0, len);
    FirstPos = std::clamp(FirstPos, 0, len);
    SelStart = std::clamp(SelStart, 0, len);
    // SelStart is clamped first because it is the lower bound here: with 3 characters, a selection
    // of 5 to 2 becomes 3 to 3, which is empty.
    SelEnd = std::clamp(SelEnd, SelStart, len);
}

std::uint16_t TInputLine::DataSize() {
    return static_cast<std::uint16_t>(MaxLen + 1);
}

// `rec` must have room for MaxLen + 1 bytes. With MaxLen 4, "ab" is written as 2, 'a', 'b', 0, 0;
// the unused end is zeroed so no old bytes stay in the record.
void TInputLine::GetData(void* rec) {
    auto* bytes = static_cast<std::uint8_t*>(rec);
    const std::size_t len = std::min(Data.size(), static_cast<std::size_t>(MaxLen));
    const auto capacity = static_cast<std::size_t>(MaxLen);
    bytes[0] = static_cast<std::uint8_t>(len);
    std::memcpy(bytes + 1, Data.data(), len);
    std::memset(bytes + 1 + len, 0, capacity - len);
}

void TInputLine::SetData(const void* rec) {
    const auto* bytes = static_cast<const std::uint8_t*>(rec);
    // A length byte above MaxLen is cut, so the copy stays within the record.
    const std::size_t len = std::min<std::size_t>(bytes[0], static_cast<std::size_t>(MaxLen));
    Data.assign(reinterpret_cast<const char*>(bytes + 1), len);
    SelectAll(true);
}

bool TInputLine::Valid(std::uint16_t) {
    return true;
}

// False when a subclass gives its record another size; the UTF-8 functions below then refuse the
// line.
bool TInputLine::DataIsText() {
    return DataSize() == MaxLen + 1;
}

const TPalette* TInputLine::GetPalette() const {
    // passive, active, selected text, arrows
    static const TPalette palette("\x13\x13\x14\x15");
    return &palette;
}

bool TInputLine::CanScroll(int delta) const {
    if (delta < 0) return FirstPos > 0;
    // The 2 stands for the arrow columns. In 10 columns, 9 characters scroll from FirstPos 0 (11 >
    // 10) but not from 1 (10 > 10).
    if (delta > 0) return static_cast<int>(Data.size()) - FirstPos + 2 > Size.x;
    return false;
}

void TInputLine::Draw() {
    // A FirstPos beyond the end would make substr throw.
    ClampPositions();
    const auto color = static_cast<std::uint8_t>(GetColor(GetState(sfFocused) ? 2 : 1));
    const int width = std::max(0, Size.x - 2);
    TDrawBuffer b;
    b.MoveChar(0, ' ', color, Size.x);
    const auto first = static_cast<std::size_t>(FirstPos);
    b.MoveStr(1, std::string_view(Data).substr(first, static_cast<std::size_t>(width)), color);
    const auto arrows = static_cast<std::uint8_t>(GetColor(4));
    if (CanScroll(1)) b.MoveChar(Size.x - 1, kRightArrow, arrows, 1);
    if (CanScroll(-1)) b.MoveChar(0, kLeftArrow, arrows, 1);
    if (GetState(sfSelected)) {
        // Selection indexes become offsets into the visible part, cut at both its ends. With
        // FirstPos 2, a selection of 3 to 6 gives 1 to 4 and colours columns 2 to 4, as text
        // starts in column 1.
        const int l = std::max(0, SelStart - FirstPos);
        const int r = std::min(width, SelEnd - FirstPos);
        const auto selected = static_cast<std::uint8_t>(GetColor(3));
        for (int i = l; i < r; ++i) b.PutAttribute(i + 1, selected);
    }
    WriteLine(0, 0, Size.x, Size.y, b);
    SetCursor(CurPos - FirstPos + 1, 0);
}

// With false it drops the selection and also sends the cursor back to the start of the text.
void TInputLine::SelectAll(bool enable) {
    ClampPositions();
    SelStart = 0;
    if (enable) {
        CurPos = SelEnd = static_cast<int>(Data.size());
    } else {
        CurPos = SelEnd = 0;
    }
    // Leaves the cursor in the last column when the text is long: 12 characters in 10 columns give
    // FirstPos 4.
    FirstPos = std::max(0, CurPos - Size.x + 2);
    DrawView();
}

void TInputLine::SetState(std::uint16_t state, bool enable) {
    TView::SetState(state, enable);
    // Gaining the selection marks the whole text, so the next typed character replaces it; losing
    // it unmarks. Focus alone only changes the colour, so a redraw is enough.
    if (state == sfSelected || (state == sfActive && GetState(sfSelected))) {
        SelectAll(enable);
    } else if ((state & sfFocused) != 0) {
        DrawView();
    }
}

void TInputLine::MakeCursorVisible() {
    if (FirstPos > CurPos) FirstPos = CurPos;
    // The smallest offset that keeps the cursor within the line: cursor 12 in 10 columns needs at
    // least 4.
    const int leftmost = CurPos - Size.x + 2;
    if (FirstPos < leftmost) FirstPos = leftmost;
    FirstPos = std::max(FirstPos, 0);
}

// The selection runs from `anchor` to the cursor, whichever comes first.
void TInputLine::AdjustSelectBlock(int anchor) {
    SelStart = std::min(anchor, CurPos);
    SelEnd = std::max(anchor, CurPos);
}

void TInputLine::DeleteSelect() {
    // Equal ends mean no selection, whatever their value, so callers need not test first.
    if (SelStart >= SelEnd) return;
    Data.erase(static_cast<std::size_t>(SelStart), static_cast<std::size_t>(SelEnd - SelStart));
    CurPos = SelStart;
    SelStart = SelEnd = 0;
}

// The length of the text once `count` characters went in as typing puts them: in place of the
// selection, else at the cursor (over the characters there after Ins).
int TInputLine::LengthWith(int count) const {
    const int len = static_cast<int>(Data.size());
    if (SelStart < SelEnd) return len - (SelEnd - SelStart) + count;
    // Overwriting lengthens the text only past its end: 3 characters at position 4 of a 5
    // character text give 7.
    if (GetState(sfCursorIns)) return std::max(len, CurPos + count);
    return len + count;
}

// Puts `text` in as typing would, all of it; false, with nothing changed, where it does not fit.
bool TInputLine::InsertText(std::string_view text) {
    if (LengthWith(static_cast<int>(text.size())) > MaxLen) return false;
    // Noted before DeleteSelect clears the selection, because overwriting depends on it below.
    const bool hadSelection = SelStart < SelEnd;
    DeleteSelect();
    const auto at = static_cast<std::size_t>(CurPos);
    // Overwriting replaces the characters under the cursor, except when it replaces a selection.
    const std::size_t over =
        GetState(sfCursorIns) && !hadSelection ? std::min(text.size(), Data.size() - at) : 0;
    Data.replace(at, over, text);
    CurPos += static_cast<int>(text.size());
    return true;
}

void TInputLine::Paste(const TEvent::PasteData& paste) {
    if (paste.Text.empty() && !paste.Incomplete) return;  // nothing but line ends, say
    // InsertText uses the cursor as an index into Data, and a paste does not pass through the
    // clamping done for keys.
    ClampPositions();
    if (paste.Incomplete || !InsertText(paste.Text)) {
        Beep();  // refused whole: the text as it was
        return;
    }
    MakeCursorVisible();
    DrawView();
}

// True means the key was used, even if it changed nothing, such as Backspace at the start. The
// caller clamps the positions beforehand, and scrolls and redraws afterwards.
bool TInputLine::HandleKey(TEvent& event) {
    const std::uint16_t key = event.KeyDown.KeyCode;
    const bool shift = (event.KeyDown.ShiftState & kbShift) != 0;
    const int len = static_cast<int>(Data.size());
    const bool movement = key == kbLeft || key == kbRight || key == kbHome || key == kbEnd ||
                          key == kbCtrlLeft || key == kbCtrlRight;
    if (movement) {
        // With Shift, the selection grows from the end the cursor is not at.
        int anchor = CurPos;
        // With 2 to 5 selected and the cursor at 5, the anchor is 2, so Shift+Left leaves 2 to 4
        // selected.
        if (SelStart < SelEnd) anchor = CurPos == SelStart ? SelEnd : SelStart;
        switch (key) {
            case kbLeft:
                CurPos = std::max(0, CurPos - 1);
                break;
            case kbRight:
                CurPos = std::min(len, CurPos + 1);
                break;
            case kbHome:
                CurPos = 0;
                break;
            case kbEnd:
                CurPos = len;
                break;
            case kbCtrlLeft:
                // Blanks are skipped first, then the word before them: in "one two" the cursor
                // goes from 7 to 4, then from 4 to 0.
                while (CurPos > 0 && !IsWordChar(Data[static_cast<std::size_t>(CurPos - 1)]))
                    --CurPos;
                while (CurPos > 0 && IsWordChar(Data[static_cast<std::size_t>(CurPos - 1)]))
                    --CurPos;
                break;
            default:  // kbCtrlRight
                while (CurPos < len && IsWordChar(Data[static_cast<std::size_t>(CurPos)])) ++CurPos;
                // Passes the blanks too, so the cursor lands on the next word: from 0 to 4 in "one
                // two".
                while (CurPos < len && !IsWordChar(Data[static_cast<std::size_t>(CurPos)]))
                    ++CurPos;
                break;
        }
        if (shift) {
            AdjustSelectBlock(anchor);
        } else {
            SelStart = SelEnd = 0;
        }
        return true;
    }
    switch (key) {
        case kbBack:
            if (SelStart < SelEnd) {
                DeleteSelect();
            } else if (CurPos > 0) {
                Data.erase(static_cast<std::size_t>(CurPos - 1), 1);
                --CurPos;
                // Keep the text before the cursor in view as it shrinks.
                if (FirstPos > 0) --FirstPos;
            }
            return true;
        case kbDel:
            if (SelStart < SelEnd) {
                DeleteSelect();
            } else if (CurPos < len) {
                Data.erase(static_cast<std::size_t>(CurPos), 1);
            }
            return true;
        case kbIns:
            // While sfCursorIns is set, typing overwrites; LengthWith and InsertText both read it.
            SetState(sfCursorIns, !GetState(sfCursorIns));
            return true;
        case kbCtrlY:
            Data.clear();
            // FirstPos is left to MakeCursorVisible, which brings it down to the cursor.
            CurPos = SelStart = SelEnd = 0;
            return true;
        default:
            break;
    }
    const std::uint8_t c = event.KeyDown.CharCode();
    // Printable: the blank and everything above it (CP437 graphics included), but no Alt key
    // (character 0) and no Ctrl key (below the blank).
    if (c >= ' ' && c != 0x7F) {
        const char typed = static_cast<char>(c);
        if (!InsertText(std::string_view(&typed, 1))) Beep();  // full: the text as it was
        return true;
    }
    return false;
}

// An edge column counts as an arrow only while the text can scroll that way; otherwise a click
// there places the cursor.
int TInputLine::MouseDelta(const TEvent& event) const {
    const TPoint mouse = MakeLocal(event.Mouse.Where);
    if (mouse.x <= 0 && CanScroll(-1)) return -1;
    if (mouse.x >= Size.x - 1 && CanScroll(1)) return 1;
    return 0;
}

int TInputLine::MousePos(const TEvent& event) const {
    const TPoint mouse = MakeLocal(event.Mouse.Where);
    // Column 1 shows the character at FirstPos: with FirstPos 4, column 3 means position 6. A
    // click beyond the text goes to its end.
    const int pos = std::max(mouse.x, 1) + FirstPos - 1;
    return std::clamp(pos, 0, static_cast<int>(Data.size()));
}

void TInputLine::HandleMouse(TEvent& event) {
    if (const int delta = MouseDelta(event); delta != 0) {
        // A scroll arrow: scroll while the button is held.
        do {
            // Tested on each round, so scrolling pauses while the mouse is off the arrow and stops
            // at the end of the text.
            if (MouseDelta(event) == delta && CanScroll(delta)) {
                FirstPos += delta;
                DrawView();
            }
        } while (MouseEvent(event, evMouseAuto));
    } else if (event.Mouse.Double) {
        SelectAll(true);
    } else {
        const int anchor = MousePos(event);
        do {
            // The first round still holds the press itself, which must not scroll; later rounds
            // scroll before the cursor is worked out from the new offset.
            if (event.What == evMouseAuto || event.What == evMouseMove) {
                const TPoint mouse = MakeLocal(event.Mouse.Where);
                // Dragging past an edge scrolls the text.
                if (mouse.x <= 0 && CanScroll(-1)) {
                    --FirstPos;
                } else if (mouse.x >= Size.x - 1 && CanScroll(1)) {
                    ++FirstPos;
                }
            }
            CurPos = MousePos(event);
            AdjustSelectBlock(anchor);
            DrawView();
        } while (MouseEvent(event, evMouseMove | evMouseAuto));
    }
    ClearEvent(event);
}

void TInputLine::HandleEvent(TEvent& event) {
    // Runs first because a click can select the line there, and the next test ignores events for a
    // line that is not selected.
    TView::HandleEvent(event);
    if (!GetState(sfSelected)) return;
    if (event.What == evMouseDown) {
        HandleMouse(event);
        return;
    }
    if (event.What == evPaste) {
        Paste(event.Paste);
        ClearEvent(event);
        return;
    }
    if (event.What != evKeyDown) return;
    if (event.KeyDown.KeyCode == kbForeignChar) {
        Beep();  // a character the text cannot hold: refused, the text as it was
        ClearEvent(event);
        return;
    }
    ClampPositions();
    // An unused key stays uncleared, so the views around this one can still act on it.
    if (!HandleKey(event)) return;
    MakeCursorVisible();
    DrawView();
    ClearEvent(event);
}

namespace {

bool HoldsText(TInputLine& line) {
    // MaxLen is open to outside code, so its range is checked before it sizes a buffer; a negative
    // value would turn into a huge one.
    return line.MaxLen >= 0 && line.MaxLen <= TInputLine::MaxCapacity && line.DataIsText() &&
           line.DataSize() == line.MaxLen + 1;
}

}  // namespace

// Gives nothing, with the line untouched, when the line does not hold plain text. Otherwise the
// result counts the characters replaced in conversion and those cut: 5 characters with MaxLen 3
// lose 2.
std::optional<TTextLoss> SetDataUtf8(TInputLine& line, std::string_view utf8) {
    if (!HoldsText(line)) return std::nullopt;
    const TCp437Text text = Utf8ToCp437Text(utf8);
    const std::size_t len = std::min(text.Text.size(), static_cast<std::size_t>(line.MaxLen));
    std::vector<char> rec(static_cast<std::size_t>(line.MaxLen) + 1, 0);
    rec[0] = static_cast<char>(len);
    std::copy_n(text.Text.begin(), len, rec.begin() + 1);
    // Goes through SetData, so the new text ends up selected as with any other record.
    line.SetData(rec.data());
    return TTextLoss{text.Replaced, text.Text.size() - len};
}

std::optional<std::string> GetDataUtf8(TInputLine& line) {
    if (!HoldsText(line)) return std::nullopt;
    std::vector<char> rec(static_cast<std::size_t>(line.MaxLen) + 1, 0);
    line.GetData(rec.data());
    // The length byte is made unsigned first: where char is signed, 200 would read as -56 and
    // become a huge size.
    const std::size_t len = std::min<std::size_t>(static_cast<std::uint8_t>(rec[0]),
                                                  static_cast<std::size_t>(line.MaxLen));
    return Cp437ToUtf8(std::string_view(rec.data() + 1, len));
}

}  // namespace kalviron
