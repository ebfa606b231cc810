// SPDX-License-Identifier: MIT
#include "kalviron/base/printable.h"

#include <gtest/gtest.h>

#include <string>

namespace kalviron {

namespace {

// Feeds a table of byte strings to Printable and compares each result with the exact text
// expected. The rows cover text that must pass unchanged, control characters, malformed UTF-8, and
// well-formed characters that would reorder or hide text. A failure prints the row's label.
struct Case {
    const char* what;
    // A std::string can hold a NUL, which the row of C0 controls needs; that row gives its length
    // of 4, since the bare literal would be cut at the NUL.
    std::string text;
    std::string shown;
};

TEST(PrintableTest, ControlsHiddenCharactersAndBytesThatAreNotUtf8BecomeEscapesTheRestStays) {
    // Escaping works on bytes, even for a well-formed character: C2 9B encodes the control U+009B
    // and becomes two escapes, while C2 A0, just past the C1 range, stays. Some literals are split
    // because a hex digit right after an escape such as \x9B would be read as part of it.
    const Case cases[] = {
        {"plain", "boot.reg", "boot.reg"},
        {"blanks and backslashes", "my file\\x.reg", "my file\\x.reg"},
        {"UTF-8 of two, three and four bytes", "K\xC3\xA4se \xE2\x82\xAC \xF0\x9F\x98\x80",
         "K\xC3\xA4se \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"an escape sequence", "esc\x1B[31m.reg", "esc\\e[31m.reg"},
        {"line ends and tab", "a\nb\rc\td", "a\\nb\\rc\\td"},
        {"other C0 controls, NUL and DEL", std::string("\x01\x07\0\x7F", 4),
         "\\x01\\x07\\x00\\x7f"},
        {"C1 controls (CSI)",
         "\xC2\x9B"
         "31m \xC2\x80 \xC2\xA0",
         "\\xc2\\x9b31m \\xc2\\x80 \xC2\xA0"},
        {"Latin-1, not UTF-8", "caf\xE9.reg", "caf\\xe9.reg"},
        {"a lone continuation byte", "\x80x", "\\x80x"},
        {"a sequence cut short", "ab\xE2\x82", "ab\\xe2\\x82"},
        {"overlong forms", "\xC0\xAF \xE0\x80\xAF", "\\xc0\\xaf \\xe0\\x80\\xaf"},
        {"a surrogate", "\xED\xA0\x80", "\\xed\\xa0\\x80"},
        {"above U+10FFFF", "\xF4\x90\x80\x80 \xF5", "\\xf4\\x90\\x80\\x80 \\xf5"},
        {"valid after invalid", "\xFF\xC3\xA4", "\\xff\xC3\xA4"},
        {"empty", "", ""},
        // What would reorder or hide the text: shown as the bytes that carry it.
        {"a right-to-left override", "abc\xE2\x80\xAEgpj.reg", "abc\\xe2\\x80\\xaegpj.reg"},
        {"embeddings and the pop", "\xE2\x80\xAA\xE2\x80\xAB\xE2\x80\xAC\xE2\x80\xAD",
         "\\xe2\\x80\\xaa\\xe2\\x80\\xab\\xe2\\x80\\xac\\xe2\\x80\\xad"},
        {"the isolates, first and last", "\xE2\x81\xA6x\xE2\x81\xA9",
         "\\xe2\\x81\\xa6x\\xe2\\x81\\xa9"},
        {"marks: left-to-right, right-to-left, Arabic", "\xE2\x80\x8E\xE2\x80\x8F\xD8\x9C",
         "\\xe2\\x80\\x8e\\xe2\\x80\\x8f\\xd8\\x9c"},
        {"zero width space, joiner, word joiner, no-break space",
         "a\xE2\x80\x8B"
         "b\xE2\x80\x8D"
         "c\xE2\x81\xA0"
         "d\xEF\xBB\xBF",
         "a\\xe2\\x80\\x8bb\\xe2\\x80\\x8dc\\xe2\\x81\\xa0d\\xef\\xbb\\xbf"},
        {"line separator",
         "a\xE2\x80\xA8"
         "b",
         "a\\xe2\\x80\\xa8b"},
        {"a tag character", "\xF3\xA0\x81\x81", "\\xf3\\xa0\\x81\\x81"},
        {"their neighbours stay", "\xE2\x80\x8A\xE2\x80\x90\xE2\x80\xAF\xE2\x81\xA5\xEF\xBB\xBE",
         "\xE2\x80\x8A\xE2\x80\x90\xE2\x80\xAF\xE2\x81\xA5\xEF\xBB\xBE"},
    };
    for (const Case& c : cases) EXPECT_EQ(Printable(c.text), c.shown) << c.what;
}

}  // namespace

}  // namespace kalviron
