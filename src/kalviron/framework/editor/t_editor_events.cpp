// SPDX-License-Identifier: MIT
// The editor's keys, mouse, commands and drawing.
#include <algorithm>
#include <array>
#include <utility>

#include "kalviron/base/code_page_437.h"
#include "kalviron/base/unicode_text.h"
#include "kalviron/framework/editor/editor_dialogs.h"
#include "kalviron/framework/editor/t_editor.h"
#include "kalviron/framework/editor/text_columns.h"
#include "kalviron/framework/terminal/cp437.h"
#include "kalviron/framework/terminal/keys.h"

namespace kalviron {

namespace {

// Turns key, paste, mouse and command events into cursor moves, edits and commands on the text,
// and draws the visible rows. HandleEvent lets TScroller see an event first, then passes it to
// HandleKey, InsertText, TrackMouse or HandleCommand; shortcut keys are looked up in a table and
// end in the same HandleCommand as commands from elsewhere. A text position is a line and a byte
// offset in it, while the mouse, the vertical keys and the drawing count columns, so LineAtColumn
// converts between the two. The handlers share the cursor, the selection's anchor and
// wantedColumn_, which vertical moves read and horizontal moves and the mouse set anew.
struct TKeyCommand {
    std::uint16_t Key;
    std::uint16_t Command;
};
// Ctrl+Z never reaches a program on a tty, which suspends on it: Alt+Backspace undoes there.
// Menus take F3 for Open, so Ctrl+L searches again too.
constexpr std::array<TKeyCommand, 15> kKeyCommands{{
    {kbCtrlX, cmCut},
    {kbShiftDel, cmCut},
    {kbCtrlC, cmCopy},
    {kbCtrlIns, cmCopy},
    {kbCtrlV, cmPaste},
    {kbShiftIns, cmPaste},
    {kbCtrlZ, cmUndo},
    {kbAltBack, cmUndo},
    {kbCtrlY, cmRedo},
    {kbCtrlA, cmSelectAll},
    {kbCtrlF, cmFind},
    {kbCtrlR, cmReplace},
    {kbF3, cmSearchAgain},
    {kbCtrlL, cmSearchAgain},
    {kbCtrlG, cmGoToLine},
}};

// HandleKey passes these to Moved, so each needs a case there: a key without one would be taken
// but leave the cursor where it is.
constexpr std::array<std::uint16_t, 14> kMoveKeys{
    kbLeft, kbRight,    kbUp,      kbDown,     kbHome,     kbEnd,      kbPgUp,
    kbPgDn, kbCtrlHome, kbCtrlEnd, kbCtrlPgUp, kbCtrlPgDn, kbCtrlLeft, kbCtrlRight,
};

// A letter, digit or any character outside ASCII: what a word is made of.
bool InWord(std::string_view grapheme) {
    // The grapheme must not be empty. Its first byte decides: in UTF-8 a character outside ASCII
    // starts at 0x80 or above, which the unsigned cast keeps from comparing as negative. Setting
    // bit 0x20 folds case, so 'A' (0x41) is tested as 'a' (0x61).
    const auto c = static_cast<unsigned char>(grapheme.front());
    return c >= 0x80 || c == '_' || (c >= '0' && c <= '9') ||
           ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
}

// The bytes [begin, end) of the word at `at` in `line`; empty where no word is.
std::pair<std::size_t, std::size_t> WordAround(std::string_view line, std::size_t at) {
    auto grapheme = [&](std::size_t pos) {
        return line.substr(pos, NextGraphemeEnd(line, pos) - pos);
    };
    // An empty range makes a double click on a blank or past the line's end select nothing.
    if (at >= line.size() || !InWord(grapheme(at))) return {at, at};
    std::size_t begin = at;
    // In "foo bar" with `at` 5, begin steps to 4 and stops at the space; end then runs to 7,
    // giving {4, 7}.
    while (begin > 0) {
        const std::size_t before = PrevGraphemeBegin(line, begin);
        if (!InWord(grapheme(before))) break;
        begin = before;
    }
    std::size_t end = at;
    while (end < line.size() && InWord(grapheme(end))) end = NextGraphemeEnd(line, end);
    return {begin, end};
}

// The typed character of a key, 0 for a key that types none.
char32_t TypedChar(const TEvent& event) {
    const auto& key = event.KeyDown;
    // With Ctrl or Alt held a key is no text, so a combination that is not bound stays unhandled
    // in HandleKey.
    if ((key.ShiftState & (kbAltShift | kbCtrlShift)) != 0) return 0;
    // A Unicode value decides alone: for a control character or DEL the answer is 0, without a try
    // at the code page byte.
    if (key.Unicode != 0) return key.Unicode >= 0x20 && key.Unicode != 0x7F ? key.Unicode : 0;
    const std::uint8_t c = key.CharCode();
    if (c < 0x20 || c == 0x7F || key.KeyCode == kbForeignChar) return 0;
    return Cp437ToUnicode(c);
}

}  // namespace

TTextPos TEditor::LineAtColumn(std::size_t line, std::size_t column) const {
    return {line, ByteAtColumn(text_.Line(line), column)};
}

// From a line's start the step goes to the end of the line before, and no further. Otherwise it
// skips back over what is no word, then over the word, to land on its first character: in "foo
// bar", from 8 to 5, and from 5 to 0.
TTextPos TEditor::WordLeft(TTextPos from) const {
    if (from.Byte == 0)
        return from.Line > 0 ? TTextPos{from.Line - 1, text_.Line(from.Line - 1).size()} : from;
    const std::string_view line = text_.Line(from.Line);
    std::size_t at = from.Byte;
    auto before = [&](std::size_t pos) {
        const std::size_t begin = PrevGraphemeBegin(line, pos);
        return line.substr(begin, pos - begin);
    };
    while (at > 0 && !InWord(before(at))) at = PrevGraphemeBegin(line, at);
    while (at > 0 && InWord(before(at))) at = PrevGraphemeBegin(line, at);
    return {from.Line, at};
}

// The order is the reverse of WordLeft's: first the rest of the word, then the gap, so it too
// lands on a word's start. In "foo  bar" it goes from 1 over 3 to 5. At a line's end it goes to
// the next line's start, and on the last line it stays.
TTextPos TEditor::WordRight(TTextPos from) const {
    const std::string_view line = text_.Line(from.Line);
    if (from.Byte >= line.size())
        return from.Line + 1 < text_.LineCount() ? TTextPos{from.Line + 1, 0} : from;
    std::size_t at = from.Byte;
    auto here = [&](std::size_t pos) { return line.substr(pos, NextGraphemeEnd(line, pos) - pos); };
    while (at < line.size() && InWord(here(at))) at = NextGraphemeEnd(line, at);
    while (at < line.size() && !InWord(here(at))) at = NextGraphemeEnd(line, at);
    return {from.Line, at};
}

TTextPos TEditor::Moved(TTextPos from, std::uint16_t keyCode) const {
    const std::string_view line = text_.Line(from.Line);
    // The count is unsigned, so this relies on the buffer having at least one line.
    const std::size_t lastLine = text_.LineCount() - 1;
    // One row less than the view, so a line of the old page stays in sight; at least 1, so a view
    // of one row still moves.
    const auto page = static_cast<std::size_t>(std::max(1, Size.y - 1));
    switch (keyCode) {
        case kbLeft:
            if (from.Byte > 0) return {from.Line, PrevGraphemeBegin(line, from.Byte)};
            return from.Line > 0 ? TTextPos{from.Line - 1, text_.Line(from.Line - 1).size()} : from;
        case kbRight:
            if (from.Byte < line.size()) return {from.Line, NextGraphemeEnd(line, from.Byte)};
            return from.Line < lastLine ? TTextPos{from.Line + 1, 0} : from;
        case kbUp:
            // On the first line Up goes to the text's start, as Down on the last line goes to its
            // end.
            return from.Line > 0 ? LineAtColumn(from.Line - 1, wantedColumn_) : TTextPos{0, 0};
        case kbDown:
            return from.Line < lastLine ? LineAtColumn(from.Line + 1, wantedColumn_) : text_.End();
        case kbPgUp:
            return LineAtColumn(from.Line > page ? from.Line - page : 0, wantedColumn_);
        case kbPgDn:
            return LineAtColumn(std::min(from.Line + page, lastLine), wantedColumn_);
        case kbHome:
            return {from.Line, 0};
        case kbEnd:
            return {from.Line, line.size()};
        case kbCtrlHome:
        case kbCtrlPgUp:
            return {};
        case kbCtrlEnd:
        case kbCtrlPgDn:
            return text_.End();
        case kbCtrlLeft:
            return WordLeft(from);
        case kbCtrlRight:
            return WordRight(from);
        default:
            return from;
    }
}

bool TEditor::HandleKey(const TEvent& event) {
    const std::uint16_t key = event.KeyDown.KeyCode;
    for (const TKeyCommand& k : kKeyCommands) {
        if (k.Key == key) return HandleCommand(k.Command);
    }
    if (std::find(kMoveKeys.begin(), kMoveKeys.end(), key) != kMoveKeys.end()) {
        const bool vertical = key == kbUp || key == kbDown || key == kbPgUp || key == kbPgDn;
        const bool select = (event.KeyDown.ShiftState & kbShift) != 0;
        if (!select && HasSelection() && (key == kbLeft || key == kbRight)) {
            // An arrow ends the selection at its side.
            MoveCursor(key == kbLeft ? SelectionBegin() : SelectionEnd());
        } else {
            const int page = std::max(1, Size.y - 1);
            // The view moves by the same page as the cursor, so where there is room to scroll the
            // cursor keeps its row on the screen.
            if (key == kbPgUp) ScrollTo(Delta.x, Delta.y - page);
            if (key == kbPgDn) ScrollTo(Delta.x, Delta.y + page);
            MoveCursor(Moved(cursor_, key), select);
        }
        // Vertical moves leave the wanted column alone, so going from column 30 through a line of
        // 5 columns comes back to 30. It is read after the move, as CursorColumn tells where the
        // cursor is now.
        if (!vertical) wantedColumn_ = CursorColumn();
        return true;
    }
    switch (key) {
        case kbBack:
            Backspace();
            return true;
        case kbDel:
            DeleteForward();
            return true;
        case kbEnter:
            NewLine();
            return true;
        // Tab is below 0x20, so TypedChar would give 0 for it.
        case kbTab:
            Type(U'\t');
            return true;
        default:
            break;
    }
    if (const char32_t ch = TypedChar(event); ch != 0) {
        Type(ch);
        return true;
    }
    return false;
}

bool TEditor::HandleCommand(std::uint16_t command) {
    switch (command) {
        case cmCut:
            Cut();
            return true;
        case cmCopy:
            Copy();
            return true;
        case cmPaste:
            Paste();
            return true;
        case cmUndo:
            // With no step to take the command still counts as handled, after the beep.
            if (!Undo()) Beep();
            return true;
        case cmRedo:
            if (!Redo()) Beep();
            return true;
        case cmSelectAll:
            SelectAll();
            return true;
        case cmSearchAgain:
            // Without a text to look for yet, searching again becomes a first search through the
            // dialog.
            if (!FindText.empty()) {
                if (!FindNext()) Beep();
                return true;
            }
            RunDialog(cmFind);
            return true;
        case cmFind:
        case cmReplace:
        case cmGoToLine:
            RunDialog(command);
            return true;
        default:
            return false;
    }
}

void TEditor::RunDialog(std::uint16_t command) {
    RunEditorDialog(*this, command);
}

TTextPos TEditor::PosAt(TPoint local) const {
    const auto line = static_cast<std::size_t>(
        std::clamp(Delta.y + local.y, 0, static_cast<int>(text_.LineCount()) - 1));
    return LineAtColumn(line, static_cast<std::size_t>(std::max(0, Delta.x + local.x)));
}

void TEditor::TrackMouse(TEvent& event) {
    const bool extend = (event.Mouse.ShiftState & kbShift) != 0;
    const TTextPos at = PosAt(MakeLocal(event.Mouse.Where));
    if (event.Mouse.Double && !extend) {
        const auto [begin, end] = WordAround(text_.Line(at.Line), at.Byte);
        Select({at.Line, begin}, {at.Line, end});
        wantedColumn_ = CursorColumn();
        // Uses up the drag that follows a double click, so that a small movement of the hand does
        // not change the selected word.
        while (MouseEvent(event, evMouseMove | evMouseAuto)) {
        }
        return;
    }
    // Without Shift this also puts the anchor here; the moves in the loop select, so they keep it.
    MoveCursor(at, extend);
    wantedColumn_ = CursorColumn();
    while (MouseEvent(event, evMouseMove | evMouseAuto)) {
        TPoint local = MakeLocal(event.Mouse.Where);
        // Only the repeating event scrolls, so the pace does not depend on how much the mouse is
        // moved.
        if (event.What == evMouseAuto) {
            // Held outside the view: the text comes towards the mouse.
            int dx = local.x < 0 ? -1 : local.x >= Size.x ? 1 : 0;
            int dy = local.y < 0 ? -1 : local.y >= Size.y ? 1 : 0;
            if (dx != 0 || dy != 0) ScrollTo(Delta.x + dx, Delta.y + dy);
        }
        local.x = std::clamp(local.x, 0, std::max(0, Size.x - 1));
        local.y = std::clamp(local.y, 0, std::max(0, Size.y - 1));
        MoveCursor(PosAt(local), true);
        wantedColumn_ = CursorColumn();
    }
}

void TEditor::HandleEvent(TEvent& event) {
    TScroller::HandleEvent(event);
    switch (event.What) {
        case evKeyDown:
            if (HandleKey(event)) ClearEvent(event);
            break;
        case evPaste: {
            const auto& paste = event.Paste;
            if (paste.Utf8Cut) {
                Beep();  // a part of it would be lost
            } else {
                // Without UTF-8 text the paste is taken as code page 437 bytes and converted.
                InsertText(paste.Utf8.empty() ? Cp437ToUtf8(paste.Text) : paste.Utf8);
            }
            ClearEvent(event);
            break;
        }
        case evMouseDown:
            if ((event.Mouse.Buttons & mbLeftButton) != 0) TrackMouse(event);
            ClearEvent(event);
            break;
        case evCommand:
            // A command not taken here must stay uncleared: TFileEditor looks for its own after
            // this returns.
            if (HandleCommand(event.Message.Command)) ClearEvent(event);
            break;
        default:
            break;
    }
}

void TEditor::DrawLine(int row, std::size_t index) {
    const auto normal = static_cast<std::uint8_t>(GetColor(1));
    const auto selected = static_cast<std::uint8_t>(GetColor(2));
    TDrawBuffer b;
    b.MoveChar(0, ' ', normal, Size.x);
    const std::string_view line = text_.Line(index);
    // The selected bytes of this line; past its end: its line break.
    const TTextPos first = SelectionBegin();
    const TTextPos last = SelectionEnd();
    std::size_t selFrom = 0;
    std::size_t selTo = 0;
    if (HasSelection() && index >= first.Line && index <= last.Line) {
        selFrom = index == first.Line ? first.Byte : 0;
        selTo = index == last.Line ? last.Byte : line.size() + 1;
    }
    const auto left = static_cast<std::size_t>(Delta.x);
    const std::size_t right = left + static_cast<std::size_t>(Size.x);
    std::size_t column = 0;
    std::size_t at = 0;
    // The walk starts at the line's first byte even when scrolled right, because a character's
    // column depends on the tabs and wide characters before it.
    while (at < line.size() && column < right) {
        const std::size_t end = NextGraphemeEnd(line, at);
        const std::string_view g = line.substr(at, end - at);
        const std::size_t cells = CellsOf(g, column);
        const std::uint8_t attr = at >= selFrom && at < selTo ? selected : normal;
        if (column + cells > left) {
            const int x = static_cast<int>(column) - Delta.x;
            // With Delta.x 5, a wide character at column 4 has x -1 and ends at column 6: it is
            // cut, and one blank goes in cell 0.
            const bool cut = column < left || column + cells > right;
            if (cut || g == "\t") {
                // Only the visible half of a wide character: blanks, as for a tab.
                const int from = std::max(0, x);
                const int to = std::min(Size.x, x + static_cast<int>(cells));
                b.MoveChar(from, ' ', attr, to - from);
            } else {
                PutGrapheme(b, x, g, attr, static_cast<int>(cells));
            }
        }
        column += cells;
        at = end;
    }
    // Shows a selected line break as one cell after the text, so a selected empty line can be
    // seen. If the loop stopped at the right edge, column is not below right and nothing is added.
    if (selTo > line.size() && column >= left && column < right) {
        b.MoveChar(static_cast<int>(column - left), ' ', selected, 1);
    }
    WriteLine(0, row, Size.x, 1, b);
}

void TEditor::Draw() {
    for (int row = 0; row < Size.y; ++row) {
        const std::size_t index = static_cast<std::size_t>(Delta.y) + static_cast<std::size_t>(row);
        if (index < text_.LineCount()) {
            DrawLine(row, index);
        } else {
            // Rows below the text are written too, so nothing drawn there earlier remains.
            TDrawBuffer b;
            b.MoveChar(0, ' ', static_cast<std::uint8_t>(GetColor(1)), Size.x);
            WriteLine(0, row, Size.x, 1, b);
        }
    }
}

}  // namespace kalviron
