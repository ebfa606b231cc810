// SPDX-License-Identifier: MIT
#include "kalviron/framework/controls/utf8_line_edit.h"

#include "kalviron/base/unicode_text.h"

namespace kalviron {

namespace {

// Whether `typed`, put after `before`, becomes part of its last grapheme (a combining mark, a
// joiner, a variation selector) instead of starting one of its own.
bool JoinsThePrevious(std::string_view before, std::string_view typed) {
    if (before.empty() || typed.empty()) return false;
    std::string both(before);
    both += typed;
    // Where a grapheme ends depends on what follows it, so the last one is measured again in the
    // joined text. For "e" (1 byte) and U+0301 (2 bytes) it ends at 3, past the 1 byte of
    // `before`, so they join; for "e" and "a" it ends at 1.
    const std::size_t firstEnd = NextGraphemeEnd(both, PrevGraphemeBegin(before, before.size()));
    return firstEnd > before.size();
}

}  // namespace

// Graphemes are found from the start of the text: a position inside one moves to its end.
std::size_t Utf8LineEdit::Snap(std::size_t pos) const {
    if (pos >= text_.size()) return text_.size();
    std::size_t at = 0;
    while (at < pos) at = NextGraphemeEnd(text_, at);
    return at;
}

bool Utf8LineEdit::SetText(std::string_view utf8) {
    std::size_t fits = 0;
    while (fits < utf8.size()) {
        // Only whole graphemes are counted: with max_ 4, "abcé" is 5 bytes and the "é" takes 2, so
        // "abc" is kept and the answer is false.
        const std::size_t next = NextGraphemeEnd(utf8, fits);
        if (next > max_) break;
        fits = next;
    }
    text_.assign(utf8.substr(0, fits));
    cursor_ = anchor_ = text_.size();
    return fits == utf8.size();
}

bool Utf8LineEdit::Insert(std::string_view utf8, bool overwrite) {
    std::size_t from = SelStart();
    std::size_t to = SelEnd();
    if (!HasSelection() && overwrite &&
        !JoinsThePrevious(std::string_view(text_).substr(0, from), utf8))
        to = NextGraphemeEnd(text_, from);
    // Tested before anything is touched, so a refusal needs no repair. With 9 bytes held, 2 of
    // them replaced and 3 typed, the result is 10.
    if (text_.size() - (to - from) + utf8.size() > max_) return false;
    text_.replace(from, to - from, utf8);
    // The inserted text may combine with what follows it, as a letter put before a lone combining
    // mark does; Snap then moves the cursor past the whole grapheme.
    cursor_ = anchor_ = Snap(from + utf8.size());
    return true;
}

void Utf8LineEdit::Place(std::size_t pos, bool select) {
    // `pos` must already be a grapheme boundary; MoveTo is the way in for any other offset.
    cursor_ = pos;
    if (!select) anchor_ = pos;
}

void Utf8LineEdit::MoveTo(std::size_t pos, bool select) {
    Place(Snap(pos), select);
}

void Utf8LineEdit::Left(bool select) {
    Place(PrevGraphemeBegin(text_, cursor_), select);
}

void Utf8LineEdit::Right(bool select) {
    Place(NextGraphemeEnd(text_, cursor_), select);
}

bool Utf8LineEdit::BlankAt(std::size_t pos) const {
    // One byte is enough to test: in UTF-8 the value of a space never occurs inside a longer
    // sequence. A tab counts as part of a word.
    return pos < text_.size() && text_[pos] == ' ';
}

void Utf8LineEdit::WordLeft(bool select) {
    // Blanks are passed first, then the word: in "ab cd  " from 7, the first loop stops at 5 and
    // the second at 3.
    std::size_t at = cursor_;
    while (at > 0 && BlankAt(PrevGraphemeBegin(text_, at))) at = PrevGraphemeBegin(text_, at);
    while (at > 0 && !BlankAt(PrevGraphemeBegin(text_, at))) at = PrevGraphemeBegin(text_, at);
    Place(at, select);
}

void Utf8LineEdit::WordRight(bool select) {
    // The word is passed first, then the blanks: in "ab  cd" from 0, the loops stop at 2 and 4.
    std::size_t at = cursor_;
    while (at < text_.size() && !BlankAt(at)) at = NextGraphemeEnd(text_, at);
    while (at < text_.size() && BlankAt(at)) at = NextGraphemeEnd(text_, at);
    Place(at, select);
}

void Utf8LineEdit::SelectAll() {
    anchor_ = 0;
    cursor_ = text_.size();
}

void Utf8LineEdit::EraseSelection() {
    const std::size_t from = SelStart();
    text_.erase(from, SelEnd() - from);
    cursor_ = anchor_ = from;
}

void Utf8LineEdit::Backspace() {
    // The grapheme is made a selection, so one routine erases both cases.
    if (!HasSelection()) anchor_ = PrevGraphemeBegin(text_, cursor_);
    EraseSelection();
}

void Utf8LineEdit::Delete() {
    if (!HasSelection()) anchor_ = NextGraphemeEnd(text_, cursor_);
    EraseSelection();
}

void Utf8LineEdit::Clear() {
    text_.clear();
    cursor_ = anchor_ = 0;
}

}  // namespace kalviron
