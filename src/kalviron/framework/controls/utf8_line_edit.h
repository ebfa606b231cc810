// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kalviron {

// The text of a one-line UTF-8 editor and what editing does to it, apart from any view: every
// position is a byte offset that lies between two graphemes (kalviron/base/unicode_text.h), so
// the cursor steps over a wide character, a letter with its combining marks or an emoji sequence
// in one move, and a deletion takes the whole of one. A byte that is not valid UTF-8 is a
// grapheme of its own and is kept as it is.
//
// The text never holds more than MaxBytes() bytes: an edit that would pass it changes nothing
// and answers false, and SetText keeps the longest beginning that fits without cutting a
// grapheme. The selection runs between the anchor and the cursor; none when they meet.
class Utf8LineEdit {
  public:
    explicit Utf8LineEdit(std::size_t maxBytes) : max_(maxBytes) {}

    const std::string& Text() const { return text_; }
    std::size_t MaxBytes() const { return max_; }
    std::size_t Cursor() const { return cursor_; }
    std::size_t SelStart() const { return cursor_ < anchor_ ? cursor_ : anchor_; }
    std::size_t SelEnd() const { return cursor_ < anchor_ ? anchor_ : cursor_; }
    bool HasSelection() const { return cursor_ != anchor_; }

    // The whole text replaced, cursor at its end, nothing selected. True when all of it fit.
    bool SetText(std::string_view utf8);
    // `utf8` as typed: in place of the selection, else at the cursor (with `overwrite`, over the
    // grapheme there, unless what is typed joins the one before, as a combining mark does).
    // The cursor ends after it. False, with nothing changed, where the text would pass MaxBytes.
    bool Insert(std::string_view utf8, bool overwrite = false);

    // Moves the cursor; with `select` the selection grows from where it was, else it ends.
    void MoveTo(std::size_t pos, bool select);  // to the grapheme boundary at or after pos
    void Left(bool select);
    void Right(bool select);
    void Home(bool select) { MoveTo(0, select); }
    void End(bool select) { MoveTo(text_.size(), select); }
    void WordLeft(bool select);   // to the start of this word or the one before
    void WordRight(bool select);  // past this word and the blanks after it
    void SelectAll();             // cursor at the end

    void Backspace();  // the selection, else the grapheme before the cursor
    void Delete();     // the selection, else the grapheme at the cursor
    void Clear();

  private:
    std::size_t Snap(std::size_t pos) const;
    bool BlankAt(std::size_t pos) const;
    void EraseSelection();
    void Place(std::size_t pos, bool select);

    std::string text_;
    std::size_t max_;
    std::size_t cursor_ = 0;
    std::size_t anchor_ = 0;
};

}  // namespace kalviron
