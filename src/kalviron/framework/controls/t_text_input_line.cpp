// SPDX-License-Identifier: MIT
#include "kalviron/framework/controls/t_text_input_line.h"

#include <algorithm>
#include <optional>

#include "kalviron/base/code_page_437.h"
#include "kalviron/base/little_endian.h"
#include "kalviron/base/printable.h"
#include "kalviron/base/unicode_text.h"
#include "kalviron/framework/terminal/cp437.h"
#include "kalviron/framework/terminal/keys.h"

namespace kalviron {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::string_view kLeftArrow = "\xE2\x97\x84";    // U+25C4, CP437 17
constexpr std::string_view kRightArrow = "\xE2\x96\xBA";   // U+25BA, CP437 16

// A grapheme as the line shows it, and the columns it takes there (never none, so every cursor
// step moves on the screen).
struct Shown {
    std::string Text;
    int Columns;
};

Shown ShownGrapheme(std::string_view grapheme) {
    std::string first;
    AppendUtf8(first, FirstCodePoint(grapheme));
    // Printable escapes what must not reach the terminal; it leaves a valid, harmless
    // first character as it is.
    const bool harmless = Printable(first) == first && first != kReplacement;
    if (!harmless) return {std::string(kReplacement), 1};
    const int columns = GraphemeWidth(grapheme);
    if (columns == 0) return {" " + std::string(grapheme), 1};
    return {std::string(grapheme), columns};
}

// Printable, but no Alt or Ctrl key: the blank and above, CP437's graphics included.
bool TypesText(const TEvent& event) {
    const std::uint8_t c = event.KeyDown.CharCode();
    return c >= ' ' && c != 0x7F && (event.KeyDown.ShiftState & kbAltShift) == 0;
}

std::string TypedText(const TEvent& event) {
    std::string utf8;
    if (event.KeyDown.Unicode != 0) {
        AppendUtf8(utf8, event.KeyDown.Unicode);
    } else if (TypesText(event)) {
        AppendUtf8(utf8, Cp437ToUnicode(event.KeyDown.CharCode()));
    }
    return utf8;
}

// What a paste brings to one line: its UTF-8 as the terminal gave it, else (an event made by a
// program) its CP437 text; line ends and tabs left out. None when some of it was lost on the way.
std::optional<std::string> PastedText(const TEvent::PasteData& paste) {
    if (paste.Utf8.empty()) {
        if (paste.Incomplete) return std::nullopt;
        return Cp437ToUtf8(paste.Text);
    }
    if (paste.Utf8Cut) return std::nullopt;
    std::string text = paste.Utf8;
    std::erase_if(text, [](char c) { return c == '\n' || c == '\t'; });
    return text;
}

}  // namespace

TTextInputLine::TTextInputLine(const TRect& bounds, std::size_t maxBytes)
    : TView(bounds), edit_(std::min(maxBytes, MaxCapacity)) {
    State |= sfCursorVis;
    Options |= ofSelectable | ofFirstClick;
}

bool TTextInputLine::SetText(std::string_view utf8) {
    const bool whole = edit_.SetText(utf8);
    first_ = 0;
    SelectAll(true);
    return whole;
}

std::uint16_t TTextInputLine::DataSize() {
    return static_cast<std::uint16_t>(2 + MaxBytes());
}

void TTextInputLine::GetData(void* rec) {
    auto* bytes = static_cast<std::uint8_t*>(rec);
    const std::string& text = Text();
    WriteLittleEndian16(bytes, static_cast<std::uint16_t>(text.size()));
    std::copy(text.begin(), text.end(), bytes + 2);
    std::fill(bytes + 2 + text.size(), bytes + 2 + MaxBytes(), std::uint8_t{0});
}

void TTextInputLine::SetData(const void* rec) {
    const auto* bytes = static_cast<const std::uint8_t*>(rec);
    const std::size_t len = std::min<std::size_t>(ReadLittleEndian16(bytes), MaxBytes());
    SetText(std::string_view(reinterpret_cast<const char*>(bytes + 2), len));
}

const TPalette* TTextInputLine::GetPalette() const {
    // passive, active, selected text, arrows: as every input line
    static const TPalette palette("\x13\x13\x14\x15");
    return &palette;
}

int TTextInputLine::TextColumns() const {
    return std::max(0, Size.x - 2);
}

int TTextInputLine::ColumnOf(std::size_t pos) const {
    return Columns(first_, pos);
}

// Counting stops at `limit`: a long text is never walked further than a line shows.
int TTextInputLine::Columns(std::size_t from, std::size_t to, int limit) const {
    const std::string& text = Text();
    int columns = 0;
    for (std::size_t at = from; at < to && columns < limit;) {
        const std::size_t end = NextGraphemeEnd(text, at);
        columns += ShownGrapheme(std::string_view(text).substr(at, end - at)).Columns;
        at = end;
    }
    return columns;
}

// The boundary nearest to a column counted from the first shown byte: a click on the right
// half of a wide character goes after it.
std::size_t TTextInputLine::PosAt(int column) const {
    const std::string& text = Text();
    int at = 0;
    std::size_t pos = first_;
    while (pos < text.size()) {
        const std::size_t end = NextGraphemeEnd(text, pos);
        const int w = ShownGrapheme(std::string_view(text).substr(pos, end - pos)).Columns;
        if (2 * (column - at) < w) break;
        at += w;
        pos = end;
    }
    return pos;
}

bool TTextInputLine::CanScroll(int delta) const {
    if (delta < 0) return first_ > 0;
    // A text that just fills the line has nothing more to its right.
    if (delta > 0) return Columns(first_, Text().size(), TextColumns() + 1) > TextColumns();
    return false;
}

void TTextInputLine::Scroll(int delta) {
    if (delta < 0) first_ = PrevGraphemeBegin(Text(), first_);
    if (delta > 0) first_ = NextGraphemeEnd(Text(), first_);
}

// The cursor's cell lies within the text's columns; the text shows from a grapheme boundary.
void TTextInputLine::MakeCursorVisible() {
    const std::string& text = Text();
    const std::size_t cursor = edit_.Cursor();
    const int width = TextColumns();
    first_ = std::min({first_, cursor, text.size()});
    // Back from the cursor, as far as its cell stays within the width.
    std::size_t from = cursor;
    for (int used = 0; from > first_;) {
        const std::size_t prev = PrevGraphemeBegin(text, from);
        used += Columns(prev, from);
        if (used >= width) break;
        from = prev;
    }
    first_ = from;
    // A text that shrank shows as much of its beginning again as the width holds.
    while (first_ > 0 && Columns(PrevGraphemeBegin(text, first_), text.size(), width) < width)
        Scroll(-1);
}

void TTextInputLine::Draw() {
    MakeCursorVisible();
    const auto color = static_cast<std::uint8_t>(GetColor(GetState(sfFocused) ? 2 : 1));
    const auto selected = static_cast<std::uint8_t>(GetColor(3));
    const bool showSelection = GetState(sfSelected);
    TDrawBuffer b;
    b.MoveChar(0, ' ', color, Size.x);
    const std::string& text = Text();
    const int width = TextColumns();
    int column = 0;
    for (std::size_t at = first_; at < text.size();) {
        const std::size_t end = NextGraphemeEnd(text, at);
        const Shown g = ShownGrapheme(std::string_view(text).substr(at, end - at));
        if (column + g.Columns > width) break;
        const bool inSelection = showSelection && at >= edit_.SelStart() && at < edit_.SelEnd();
        b.MoveText(1 + column, g.Text, inSelection ? selected : color, g.Columns);
        column += g.Columns;
        at = end;
    }
    const auto arrows = static_cast<std::uint8_t>(GetColor(4));
    if (CanScroll(1)) b.MoveText(Size.x - 1, kRightArrow, arrows, 1);
    if (CanScroll(-1)) b.MoveText(0, kLeftArrow, arrows, 1);
    WriteLine(0, 0, Size.x, Size.y, b);
    SetCursor(1 + ColumnOf(edit_.Cursor()), 0);
}

void TTextInputLine::SelectAll(bool enable) {
    if (enable) {
        edit_.SelectAll();
    } else {
        edit_.Home(false);
    }
    DrawView();
}

void TTextInputLine::SetState(std::uint16_t state, bool enable) {
    TView::SetState(state, enable);
    if (state == sfSelected || (state == sfActive && GetState(sfSelected))) {
        SelectAll(enable);
    } else if ((state & sfFocused) != 0) {
        DrawView();
    }
}

bool TTextInputLine::Move(std::uint16_t key, bool select) {
    switch (key) {
        case kbLeft:
            edit_.Left(select);
            return true;
        case kbRight:
            edit_.Right(select);
            return true;
        case kbHome:
            edit_.Home(select);
            return true;
        case kbEnd:
            edit_.End(select);
            return true;
        case kbCtrlLeft:
            edit_.WordLeft(select);
            return true;
        case kbCtrlRight:
            edit_.WordRight(select);
            return true;
        default:
            return false;
    }
}

void TTextInputLine::Type(std::string_view utf8) {
    if (!edit_.Insert(utf8, GetState(sfCursorIns))) Beep();  // full: the text as it was
}

bool TTextInputLine::HandleKey(const TEvent& event) {
    const std::uint16_t key = event.KeyDown.KeyCode;
    if (Move(key, (event.KeyDown.ShiftState & kbShift) != 0)) return true;
    switch (key) {
        case kbBack:
            edit_.Backspace();
            return true;
        case kbDel:
            edit_.Delete();
            return true;
        case kbIns:
            SetState(sfCursorIns, !GetState(sfCursorIns));
            return true;
        case kbCtrlY:
            edit_.Clear();
            return true;
        default:
            break;
    }
    const std::string typed = TypedText(event);
    if (!typed.empty()) {
        Type(typed);
        return true;
    }
    if (key == kbForeignChar) {
        Beep();  // a character the terminal did not tell: nothing to put in
        return true;
    }
    return false;
}

void TTextInputLine::Paste(const TEvent::PasteData& paste) {
    const std::optional<std::string> text = PastedText(paste);
    if (text && text->empty()) return;  // nothing but line ends, say
    if (!text || !edit_.Insert(*text)) {
        Beep();  // refused whole: the text as it was
        return;
    }
    DrawView();
}

void TTextInputLine::HandleMouse(TEvent& event) {
    if (event.Mouse.Double) {
        SelectAll(true);
        ClearEvent(event);
        return;
    }
    bool first = true;
    do {
        const TPoint mouse = MakeLocal(event.Mouse.Where);
        // At or past an edge, the text scrolls while the button is held.
        if (mouse.x <= 0 && CanScroll(-1)) Scroll(-1);
        if (mouse.x >= Size.x - 1 && CanScroll(1)) Scroll(1);
        edit_.MoveTo(PosAt(mouse.x - 1), !first);
        first = false;
        DrawView();
    } while (MouseEvent(event, evMouseMove | evMouseAuto));
    ClearEvent(event);
}

void TTextInputLine::HandleEvent(TEvent& event) {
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
    if (event.What != evKeyDown || !HandleKey(event)) return;
    DrawView();
    ClearEvent(event);
}

}  // namespace kalviron
