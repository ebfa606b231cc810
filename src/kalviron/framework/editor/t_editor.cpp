// SPDX-License-Identifier: MIT
#include "kalviron/framework/editor/t_editor.h"

#include <algorithm>
#include <utility>

#include "kalviron/base/unicode_text.h"
#include "kalviron/framework/controls/t_scroll_bar.h"
#include "kalviron/framework/editor/clipboard.h"
#include "kalviron/framework/editor/t_indicator.h"
#include "kalviron/framework/editor/text_columns.h"
#include "kalviron/framework/editor/text_search.h"
#include "kalviron/framework/terminal/cp437.h"

namespace kalviron {

namespace {

// "\n" as the text's own line end.
std::string WithLineEnds(std::string_view utf8, std::string_view lineEnd) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // The "\r" is dropped and the "\n" after it writes the line end; otherwise "\r\n" put into
        // a text that uses "\r\n" would become "\r\r\n".
        if (utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') continue;
        if (utf8[i] == '\n') {
            out += lineEnd;
        } else {
            out.push_back(utf8[i]);
        }
    }
    return out;
}

}  // namespace

TEditor::TEditor(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                 TIndicator* indicator)
    : TScroller(bounds, hScrollBar, vScrollBar),
      Indicator(indicator),
      Clipboard(&TClipboard::Program()) {
    EventMask |= evPaste | evMouseMove | evMouseAuto;
    KeysScroll = false;  // they move the cursor
    ShowCursor();
    SetLimit(1, 1);  // the empty text's one line
}

void TEditor::SetText(std::string bytes) {
    text_ = TTextBuffer(std::move(bytes));
    // The steps hold positions in the old text and cannot be applied to the new one. Clearing them
    // also makes the new text count as unmodified.
    history_.Clear();
    cursor_ = anchor_ = {};
    wantedColumn_ = 0;
    Delta = {};
    Update();
}

void TEditor::MarkSaved() {
    history_.MarkSaved();
    // Typing after a save must start a step of its own, so that undoing it stops at the saved
    // state.
    history_.Seal();
    Update();
}

std::size_t TEditor::CursorColumn() const {
    return ColumnOf(text_.Line(cursor_.Line), cursor_.Byte);
}

// wantedColumn_ is left as it was; a caller that needs another value sets it, as GoToLine does.
void TEditor::MoveCursor(TTextPos to, bool select) {
    // Read before the anchor moves: a selection that ends here must be wiped from the screen, so
    // drawing is skipped only when there was none before and there is none now.
    const bool selected = HasSelection();
    cursor_ = text_.Clamp(to);
    if (!select) anchor_ = cursor_;
    if (!selected && !HasSelection()) redraw_ = TRedraw::Nothing;  // the cursor alone moved
    // Joins compares only cursor positions, so without this, moving away and back would let typing
    // continue the old step.
    history_.Seal();
    Update();
}

void TEditor::Select(TTextPos from, TTextPos to) {
    // The cursor goes to `to`, the end the view scrolls to; the two may be given in either order.
    anchor_ = text_.Clamp(from);
    cursor_ = text_.Clamp(to);
    history_.Seal();
    wantedColumn_ = CursorColumn();
    Update();
}

void TEditor::SelectAll() {
    Select({}, text_.End());
}

std::string TEditor::SelectedText() const {
    return text_.Text(SelectionBegin(), SelectionEnd());
}

// Typing, line breaks, deletions and pastes all pass through here: the range is erased, the new
// text put in its place, the change recorded and the cursor set after it. Callers seal the history
// themselves where a change must stand alone.
void TEditor::ApplyChange(TTextPos from, TTextPos to, std::string_view inserted,
                          TEditHistory::Kind kind) {
    const TTextPos before = cursor_;
    const bool selected = HasSelection();
    std::string removed = text_.Erase(from, to);
    // The range may come reversed, but the insertion and the record need its earlier end.
    const TTextPos begin = std::min(from, to);
    const TTextPos end = text_.Insert(begin, inserted);
    // Within one line, with no selection shown: that line alone changed on the screen.
    if (!selected && end.Line == begin.Line && removed.find('\n') == std::string::npos) {
        redraw_ = TRedraw::CursorLine;
    }
    // `before` is the cursor and not `begin`: undoing a Backspace puts the cursor back to the
    // right of the character, and Joins matches it with the end of the last step.
    history_.Record({begin, std::move(removed), std::string(inserted)}, before, end, kind);
    cursor_ = anchor_ = end;
    wantedColumn_ = CursorColumn();
    Update();
}

void TEditor::InsertText(std::string_view utf8) {
    // Sealed on both sides, so the inserted text is a step by itself.
    history_.Seal();
    ApplyChange(SelectionBegin(), SelectionEnd(), WithLineEnds(utf8, text_.NewLineEnd()),
                TEditHistory::Kind::Other);
    history_.Seal();
}

void TEditor::DeleteSelection() {
    if (!HasSelection()) return;
    history_.Seal();
    ApplyChange(SelectionBegin(), SelectionEnd(), {}, TEditHistory::Kind::Other);
    history_.Seal();
}

void TEditor::Type(char32_t ch) {
    std::string utf8;
    AppendUtf8(utf8, ch);
    // A selection typed over is stored as the Removed text of the step, so undoing the typing
    // brings it back too.
    ApplyChange(SelectionBegin(), SelectionEnd(), utf8, TEditHistory::Kind::Typing);
}

void TEditor::NewLine() {
    history_.Seal();
    // No seal is needed afterwards: typing joins only a step of its own kind, and this one is
    // Other.
    ApplyChange(SelectionBegin(), SelectionEnd(), text_.NewLineEnd(), TEditHistory::Kind::Other);
}

void TEditor::Backspace() {
    if (HasSelection()) {
        DeleteSelection();
        return;
    }
    TTextPos from = cursor_;
    if (from.Byte > 0) {
        from.Byte = PrevGraphemeBegin(text_.Line(from.Line), from.Byte);
    } else if (from.Line > 0) {
        // At the start of a line the range from the end of the line before to the cursor holds
        // just the line break, so the two lines become one.
        from = {from.Line - 1, text_.Line(from.Line - 1).size()};
    } else {
        return;
    }
    ApplyChange(from, cursor_, {}, TEditHistory::Kind::Backspace);
}

void TEditor::DeleteForward() {
    if (HasSelection()) {
        DeleteSelection();
        return;
    }
    TTextPos to = cursor_;
    const std::string_view line = text_.Line(to.Line);
    if (to.Byte < line.size()) {
        to.Byte = NextGraphemeEnd(line, to.Byte);
    } else if (to.Line + 1 < text_.LineCount()) {
        // At the end of a line the range is its line break, and the next line moves up.
        to = {to.Line + 1, 0};
    } else {
        return;
    }
    ApplyChange(cursor_, to, {}, TEditHistory::Kind::Delete);
}

bool TEditor::Undo() {
    if (!history_.CanUndo()) return false;
    // The history changes text_ directly, without ApplyChange, so an undo is not itself recorded;
    // the cursor, scrolling and drawing are then brought up to date.
    PlaceAfterHistory(history_.Undo(text_));
    return true;
}

bool TEditor::Redo() {
    if (!history_.CanRedo()) return false;
    PlaceAfterHistory(history_.Redo(text_));
    return true;
}

void TEditor::PlaceAfterHistory(TTextPos at) {
    cursor_ = anchor_ = text_.Clamp(at);
    wantedColumn_ = CursorColumn();
    Update();
}

void TEditor::Copy() {
    if (!HasSelection() || Clipboard == nullptr) return;
    Clipboard->SetText(SelectedText());
    // Copying changes neither text nor cursor, so Update does not run, yet Paste may just have
    // become possible.
    UpdateCommands();
}

void TEditor::Cut() {
    if (!HasSelection()) return;
    // Copied first, since the deletion ends the selection.
    Copy();
    DeleteSelection();
}

void TEditor::Paste() {
    if (Clipboard != nullptr && !Clipboard->Empty()) InsertText(Clipboard->Text());
}

bool TEditor::FindNext() {
    // The search starts after the selection, so a match already selected is not simply found
    // again.
    const auto match = FindInText(text_, FindText, SelectionEnd(), MatchCase, true);
    if (!match) return false;
    Select(match->Begin, match->End);
    return true;
}

bool TEditor::ReplaceNext() {
    // The selection is replaced only when a match found from its beginning covers it exactly;
    // other selected text is left alone and the call just finds the next match.
    const auto here = FindInText(text_, FindText, SelectionBegin(), MatchCase, false);
    if (HasSelection() && here && here->Begin == SelectionBegin() && here->End == SelectionEnd()) {
        // The cursor ends after the new text, so the search that follows starts beyond it.
        InsertText(ReplaceText);
    }
    return FindNext();
}

std::size_t TEditor::ReplaceAll() {
    history_.Seal();
    // Works on text_ directly and not through ApplyChange, which would record a step and redraw
    // for every match.
    const std::string replacement = WithLineEnds(ReplaceText, text_.NewLineEnd());
    const TTextPos before = cursor_;
    std::size_t count = 0;
    TTextPos from;
    while (const auto match = FindInText(text_, FindText, from, MatchCase, false)) {
        std::string removed = text_.Erase(match->Begin, match->End);
        // The search goes on after the replacement; replacing "a" with "aa" would otherwise keep
        // finding its own result.
        from = text_.Insert(match->Begin, replacement);
        TTextChange change{match->Begin, std::move(removed), replacement};
        if (count++ == 0) {
            // The first match opens the step and the later ones extend it, so one undo takes back
            // all of them and returns the cursor to `before`.
            history_.Record(std::move(change), before, from, TEditHistory::Kind::Other);
        } else {
            history_.Extend(std::move(change), from);
        }
    }
    history_.Seal();
    if (count > 0) {
        cursor_ = anchor_ = from;
        wantedColumn_ = CursorColumn();
        Update();
    }
    return count;
}

void TEditor::GoToLine(std::size_t line) {
    // Lines count from 1 and indexes from 0: in a text of 10 lines, 0 gives index 0 and 999 gives
    // 9. LineCount must be at least 1, or the subtraction would wrap.
    const std::size_t index = std::min(std::max<std::size_t>(line, 1), text_.LineCount()) - 1;
    MoveCursor({index, 0});
    wantedColumn_ = 0;
    // The line near the top of the view, with some of what comes before it.
    ScrollTo(0, static_cast<int>(index) - Size.y / 3);
    // The view has moved since MoveCursor updated it, so the cursor's place on the screen is
    // worked out again.
    Update();
}

void TEditor::ScrollToCursor() {
    const auto column = static_cast<int>(CursorColumn());
    const auto line = static_cast<int>(cursor_.Line);
    TPoint d = Delta;
    if (column < d.x) d.x = column;
    // Scrolls no further than needed: with 80 columns from 0 and the cursor at 100, d.x becomes 21
    // and the cursor stands in the last column, 79.
    if (column >= d.x + Size.x) d.x = column - Size.x + 1;
    if (line < d.y) d.y = line;
    if (line >= d.y + Size.y) d.y = line - Size.y + 1;
    ScrollTo(d.x, d.y);
}

void TEditor::Update() {
    const TPoint shown = Delta;
    // redraw_ holds for one update only: taking it puts All back, so a change that says nothing
    // draws the whole view.
    const TRedraw redraw = std::exchange(redraw_, TRedraw::All);
    // Capped at 2^30 so that it fits an int with room for the 1 added below.
    const auto widest = static_cast<int>(std::min<std::size_t>(text_.WidthBound(), 1u << 30));
    // The extra column lets the cursor stand after the last character of the widest line.
    SetLimit(std::max(widest, static_cast<int>(CursorColumn())) + 1,
             static_cast<int>(text_.LineCount()));
    ScrollToCursor();
    SetCursor(static_cast<int>(CursorColumn()) - Delta.x, static_cast<int>(cursor_.Line) - Delta.y);
    if (Indicator != nullptr) Indicator->SetValue(cursor_.Line, CursorColumn(), Modified());
    UpdateCommands();
    if (Delta != shown) return;  // scrolling drew it all
    if (redraw == TRedraw::All) {
        DrawView();
    } else if (redraw == TRedraw::CursorLine && Exposed()) {
        DrawLine(static_cast<int>(cursor_.Line) - Delta.y, cursor_.Line);
    }
}

void TEditor::SortCommands(TCommandSet& enabled, TCommandSet& disabled) const {
    const bool hasText = Clipboard != nullptr && !Clipboard->Empty();
    const struct {
        std::uint16_t Command;
        bool Applies;
    } commands[] = {
        {cmCut, HasSelection()},
        {cmCopy, HasSelection()},
        {cmPaste, hasText},
        {cmUndo, history_.CanUndo()},
        {cmRedo, history_.CanRedo()},
        {cmSelectAll, true},
        {cmFind, true},
        {cmReplace, true},
        {cmSearchAgain, true},
        {cmGoToLine, true},
    };
    for (const auto& c : commands) (c.Applies ? enabled : disabled).Add(c.Command);
}

void TEditor::UpdateCommands(bool losingFocus) {
    // An editor without the focus leaves the commands to the one that has it.
    if (!GetState(sfFocused) && !losingFocus) return;
    TCommandSet enabled;
    TCommandSet disabled;
    SortCommands(enabled, disabled);
    if (losingFocus) {
        // Commands that apply are disabled too, so none of these stays enabled for an editor
        // without the focus.
        disabled += enabled;
    } else {
        EnableCommands(enabled);
    }
    DisableCommands(disabled);
}

void TEditor::ScrollDraw() {
    // The cursor belongs to a place in the text, so its place in the view shifts whenever Delta
    // does.
    SetCursor(static_cast<int>(CursorColumn()) - Delta.x, static_cast<int>(cursor_.Line) - Delta.y);
    TScroller::ScrollDraw();
}

void TEditor::ChangeBounds(const TRect& bounds) {
    TScroller::ChangeBounds(bounds);
    // A smaller view may no longer reach the cursor; Update scrolls it back into sight.
    Update();
}

void TEditor::SetState(std::uint16_t state, bool enable) {
    TScroller::SetState(state, enable);
    if ((state & sfActive) != 0 && Indicator != nullptr) Indicator->DrawView();
    // The base has already changed the state, so on losing the focus only the argument gets
    // UpdateCommands past its focus test.
    if ((state & sfFocused) != 0) UpdateCommands(!enable);
}

}  // namespace kalviron
