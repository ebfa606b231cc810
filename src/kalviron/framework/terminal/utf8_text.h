// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "kalviron/base/counted_string.h"
#include "kalviron/base/utf8_to_cp437.h"
#include "kalviron/framework/terminal/cp437.h"

namespace kalviron {

// The edge between a program's texts and the framework's.
//
// A program hands the framework its texts in UTF-8, and the views that show them keep them so:
// the titles of windows and dialogs, buttons, labels, static texts, cluster items, status-line
// keys, message boxes and the items of a TTextListBox are drawn as written, in any script. A
// wide character (CJK, fullwidth forms, emoji) takes two screen cells, a letter with its
// combining marks one; widths and characters' boundaries are base/unicode_text.h's.
//
// What is stored stays code page 437, one byte a character: the data records (GetData,
// SetData), the streams (each of those views converts its texts where it is stored and loaded),
// the help file, the items of a list box's own collection (NewUtf8Str) and the input lines'
// texts (SetDataUtf8). The helpers below convert a program's text for them and back. A
// character with a CP437 form becomes its byte; any other, and every malformed UTF-8 sequence,
// becomes '?' and is counted. The ASCII control characters (line ends, tab, the centring mark 3
// of a static text) pass as they are, both ways.

// A UTF-8 text in CP437, and how many of its characters became '?'.
struct TCp437Text {
    std::string Text;
    std::size_t Replaced = 0;

    bool Lossy() const { return Replaced != 0; }
};

// The text converted, with the count of its characters that became '?': Lossy() tells a
// program whether it shows as written.
TCp437Text Utf8ToCp437Text(std::string_view utf8);
// The text alone. Utf8ToCp437(Cp437ToUtf8(t)) == t for every t without a 0 byte.
std::string Utf8ToCp437(std::string_view utf8);

// A stored CP437 text as UTF-8 for a view that keeps UTF-8: its control bytes (0 to 31 and 127:
// line ends, the centring mark) pass as they are, every other byte becomes the character it
// shows. Utf8ToCp437(Cp437TextToUtf8(t)) == t for every t.
std::string Cp437TextToUtf8(std::string_view cp437);

// What storing a UTF-8 text in a text of fixed capacity lost.
struct TTextLoss {
    std::size_t Replaced = 0;  // characters of the whole text that became '?'
    std::size_t Cut = 0;       // characters beyond the capacity, left out

    bool Lossy() const { return Replaced != 0 || Cut != 0; }
};

// Sets a counted string (a record's field, a line's field name) from UTF-8 as its assign does
// (converted first, then cut to the capacity, so a cut never splits a character), and says what
// was lost.
template <std::size_t N>
TTextLoss AssignUtf8(CountedString<N>& field, std::string_view utf8) {
    const TCp437Text text = Utf8ToCp437Text(utf8);
    field.AssignCp437Bytes(text.Text);
    return {text.Replaced, text.Text.size() - field.size()};
}

// A counted string as UTF-8, every byte as the character it shows. Nothing is lost (a 0 byte
// shows as a blank and comes back as one).
template <std::size_t N>
std::string ToUtf8(const CountedString<N>& field) {
    return Cp437ToUtf8(field.view());
}

}  // namespace kalviron
