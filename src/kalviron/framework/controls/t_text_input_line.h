// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "kalviron/framework/controls/utf8_line_edit.h"
#include "kalviron/framework/views/t_view.h"

namespace kalviron {

// A one-line editor of UTF-8 text, of any script, edited by grapheme (Utf8LineEdit): a wide
// character is one step of the cursor and two columns, a letter keeps its combining marks. The
// text scrolls sideways to keep the cursor in view, with an arrow at the side where more of it
// lies; a wide character that would be cut at the right edge is left for the next scroll. A
// grapheme that would act on the terminal instead of showing (a control character, a byte that
// is not UTF-8, a bidirectional or invisible format character at its start) is shown as U+FFFD,
// and one that has no columns of its own (a combining mark with no letter) on a blank.
//
// Typed characters (TEvent::KeyDown.Unicode, else the key's CP437 character) insert at the
// cursor, or overwrite after Ins; a selection is replaced by what is typed. Left/Right,
// Ctrl+Left/Right (by words), Home/End move, with Shift they select; Backspace and Del delete a
// grapheme or the selection, Ctrl+Y the whole text. A click places the cursor, a drag selects,
// a double click selects all. A paste (evPaste) goes in whole or not at all, as the UTF-8 the
// terminal gave (TEvent::Paste.Utf8; its line ends and tabs left out). What would make the
// text longer than MaxBytes() bytes, or a paste that lost characters on the way, is refused with
// a beep and changes nothing.
//
// Data exchange (a dialog's record): DataSize() = 2 + MaxBytes() bytes, the text's length in
// bytes as 16 bits little-endian, then the text, the rest zero. A program usually calls Text()
// and SetText() instead. The line is not registered for streams.
class TTextInputLine : public TView {
  public:
    static constexpr std::size_t MaxCapacity = 8192;

    // `maxBytes` is cut to MaxCapacity.
    TTextInputLine(const TRect& bounds, std::size_t maxBytes);

    const std::string& Text() const { return edit_.Text(); }
    // Replaces the text (cut at the last grapheme that fits), selects all of it and redraws;
    // true when all of it fit.
    bool SetText(std::string_view utf8);
    std::size_t MaxBytes() const { return edit_.MaxBytes(); }
    const Utf8LineEdit& Edit() const { return edit_; }
    // The first byte of the text shown (a grapheme boundary).
    std::size_t FirstShown() const { return first_; }

    std::uint16_t DataSize() override;
    void GetData(void* rec) override;
    void SetData(const void* rec) override;  // a length beyond MaxBytes is cut; as SetText
    void Draw() override;
    const TPalette* GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(std::uint16_t state, bool enable) override;
    void SelectAll(bool enable);

  private:
    int TextColumns() const;
    int ColumnOf(std::size_t pos) const;  // columns from the first shown byte
    int Columns(std::size_t from, std::size_t to,
                int limit = std::numeric_limits<int>::max()) const;
    std::size_t PosAt(int column) const;
    bool CanScroll(int delta) const;
    void Scroll(int delta);
    void MakeCursorVisible();
    bool HandleKey(const TEvent& event);
    bool Move(std::uint16_t key, bool select);
    void Type(std::string_view utf8);
    void Paste(const TEvent::PasteData& paste);
    void HandleMouse(TEvent& event);

    Utf8LineEdit edit_;
    std::size_t first_ = 0;
};

}  // namespace kalviron
