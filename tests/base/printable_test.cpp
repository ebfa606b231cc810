// SPDX-License-Identifier: MIT
#include "kalviron/base/printable.h"

#include <gtest/gtest.h>

#include <string>

namespace kalviron {

namespace {

struct Case {
    const char* what;
    std::string text;
    std::string shown;
};

TEST(PrintableTest, ControlsAndBytesThatAreNotUtf8BecomeEscapesTheRestStays) {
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
    };
    for (const Case& c : cases) EXPECT_EQ(Printable(c.text), c.shown) << c.what;
}

}  // namespace

}  // namespace kalviron
