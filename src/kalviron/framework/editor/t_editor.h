// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "kalviron/framework/editor/edit_history.h"
#include "kalviron/framework/editor/t_scroller.h"
#include "kalviron/framework/editor/text_buffer.h"
#include "kalviron/framework/editor/text_position.h"
#include "kalviron/framework/views/t_command_set.h"

namespace kalviron {

class TClipboard;
class TIndicator;

// An editor of UTF-8 text on a scroller. The cursor moves by character (a wide character is one
// step and two columns; a combining mark goes with its base): the arrows, Home and End,
// PgUp and PgDn, Ctrl+Home and Ctrl+End (Ctrl+PgUp, Ctrl+PgDn), Ctrl+Left and Ctrl+Right by
// word; with Shift they select, as does dragging the mouse (a double click: a word). Typing
// replaces the selection; Backspace, Delete and Enter (the text's own line end); a paste from the
// terminal goes in whole, line ends and all. Commands: cmCut, cmCopy, cmPaste (the clipboard; also
// Ctrl+X, Ctrl+C, Ctrl+V, Shift+Del, Ctrl+Ins, Shift+Ins), cmUndo and cmRedo (Ctrl+Z or
// Alt+Backspace, Ctrl+Y), cmSelectAll (Ctrl+A), cmFind, cmReplace, cmSearchAgain (F3 or Ctrl+L) and
// cmGoToLine, whose dialogs it runs over the desktop. The indicator (may be null; not owned) shows
// the cursor's line and column. While it has the focus its commands are enabled as they apply
// (cmCut and cmCopy with a selection, cmPaste with text in the clipboard, cmUndo and cmRedo with a
// step to take); when it loses the focus they are disabled.
class TEditor : public TScroller {
  public:
    TEditor(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
            TIndicator* indicator);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    void SetState(std::uint16_t state, bool enable) override;
    void ChangeBounds(const TRect& bounds) override;
    void ScrollDraw() override;  // the cursor stays on its character

    // --- the text ---
    // Replaces the whole text with a file's bytes: nothing to undo, not modified.
    void SetText(std::string bytes);
    std::string Bytes() const { return text_.Bytes(); }
    const TTextBuffer& Text() const { return text_; }
    bool Modified() const { return history_.Modified(); }
    void MarkSaved();  // the text as it is now is what the file holds

    // --- the cursor and the selection ---
    TTextPos CursorPos() const { return cursor_; }
    // Moves the cursor (to the nearest character boundary); `select` keeps the selection's other
    // end where it was, else the selection goes.
    void MoveCursor(TTextPos to, bool select = false);
    bool HasSelection() const { return anchor_ != cursor_; }
    TTextPos SelectionBegin() const { return std::min(anchor_, cursor_); }
    TTextPos SelectionEnd() const { return std::max(anchor_, cursor_); }
    std::string SelectedText() const;         // breaks as the text has them
    void Select(TTextPos from, TTextPos to);  // the cursor at `to`
    void SelectAll();
    // The column the cursor stands at (tabs expanded).
    std::size_t CursorColumn() const;

    // --- editing (each one step to undo) ---
    // Puts `utf8` (line breaks as "\n", made the text's own line end) in place of the selection.
    void InsertText(std::string_view utf8);
    void DeleteSelection();
    bool Undo();
    bool Redo();
    void Cut();
    void Copy();
    void Paste();

    // --- finding ---
    // Selects the next match of FindText after the cursor (wrapping round); false: none.
    bool FindNext();
    // Replaces the selection when it is a match of FindText, then finds the next one.
    bool ReplaceNext();
    // Replaces every match of FindText as one step; returns how many.
    std::size_t ReplaceAll();
    // Puts the cursor at the start of line `line` (from 1; kept within the text).
    void GoToLine(std::size_t line);

    std::string FindText;  // UTF-8, what find and replace look for
    std::string ReplaceText;
    bool MatchCase = false;

    TIndicator* Indicator;
    TClipboard* Clipboard;  // the program's unless set otherwise; not owned

  protected:
    // After the text or the cursor changed: limits, scrolling, the indicator, the screen.
    void Update();
    // Runs the find, replace or go-to-line dialog for `command`.
    virtual void RunDialog(std::uint16_t command);
    // Adds to `enabled` the commands that apply now, to `disabled` those that do not; every
    // command of the editor goes in one of them.
    virtual void SortCommands(TCommandSet& enabled, TCommandSet& disabled) const;
    // Enables and disables the commands by SortCommands while focused; as the focus goes,
    // disables them all.
    void UpdateCommands(bool losingFocus = false);

  private:
    void ApplyChange(TTextPos from, TTextPos to, std::string_view inserted,
                     TEditHistory::Kind kind);
    // The cursor, with no selection, where an undone or redone step left the text.
    void PlaceAfterHistory(TTextPos at);
    void Type(char32_t ch);
    void Backspace();
    void DeleteForward();
    void NewLine();
    bool HandleKey(const TEvent& event);
    bool HandleCommand(std::uint16_t command);
    void TrackMouse(TEvent& event);
    TTextPos PosAt(TPoint local) const;
    TTextPos Moved(TTextPos from, std::uint16_t keyCode) const;
    TTextPos LineAtColumn(std::size_t line, std::size_t column) const;
    TTextPos WordLeft(TTextPos from) const;
    TTextPos WordRight(TTextPos from) const;
    void ScrollToCursor();
    void DrawLine(int row, std::size_t line);

    // What the next Update must draw when the view did not scroll.
    enum class TRedraw : std::uint8_t { All, CursorLine, Nothing };

    TTextBuffer text_;
    TEditHistory history_;
    TRedraw redraw_ = TRedraw::All;
    TTextPos cursor_;
    TTextPos anchor_;
    std::size_t wantedColumn_ = 0;  // where Up and Down aim
};

}  // namespace kalviron
