// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "kalviron/framework/controls/t_static_text.h"

namespace kalviron {

namespace {

// The lines WrapText gives, as the text each shows with its indent made of blanks.
std::vector<std::string> Wrapped(std::string_view text, int width) {
    std::vector<std::string> out;
    for (const TStaticText::TLine& line : TStaticText::WrapText(text, width)) {
        // Start and Length are a byte range of the original text and Indent stands apart from it:
        // "\x03ab" at width 6 gives the range "ab" with an indent of 2, shown here as two blanks
        // and "ab".
        out.push_back(std::string(static_cast<std::size_t>(line.Indent), ' ') +
                      std::string(text.substr(line.Start, line.Length)));
    }
    return out;
}

// One wrapping case. The name becomes the end of the test's name, so it must be unique and made of
// letters, digits and underscores.
struct WrapCase {
    const char* name;
    std::string text;
    int width;
    std::vector<std::string> lines;
};

// Named in test output by its case name.
void PrintTo(const WrapCase& c, std::ostream* os) {
    *os << c.name;
}

class StaticTextWrapTest : public testing::TestWithParam<WrapCase> {};

TEST_P(StaticTextWrapTest, Lines) {
    const WrapCase& c = GetParam();
    // Whole vectors are compared, so a line too many, such as an empty one after a trailing break,
    // fails just as a wrong text does.
    EXPECT_EQ(Wrapped(c.text, c.width), c.lines);
}

// A centred line is indented by half its free columns, rounded down: "abc" in 6 leaves 3, so 1;
// "aaa" in 8 leaves 5, so 2. In the wrap at 14, "File exists!" and its two blanks fill the width,
// and the blanks are dropped. Where only blanks come before a long word, breaking at them would
// give an empty line, so the word is cut instead. The "\x03" literals are split because a hex
// escape would take a following a or b as more digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, StaticTextWrapTest,
    testing::Values(WrapCase{"fits", "Cannot find file.", 20, {"Cannot find file."}},
                    WrapCase{"exactly_the_width", "abcd efgh", 9, {"abcd efgh"}},
                    WrapCase{"wraps_at_the_last_blank",
                             "File exists!  Over-write?",
                             14,
                             {"File exists!", "Over-write?"}},
                    WrapCase{"long_word_is_cut", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
                    WrapCase{"newline_breaks", "one\ntwo", 10, {"one", "two"}},
                    WrapCase{
                        "cr_and_crlf_break_once", "one\rtwo\r\nthree", 10, {"one", "two", "three"}},
                    WrapCase{"empty_line_kept", "a\n\nb", 10, {"a", "", "b"}},
                    WrapCase{"trailing_break_adds_no_line", "a\n", 10, {"a"}},
                    WrapCase{"leading_blanks_of_a_paragraph_kept", "  ab", 10, {"  ab"}},
                    WrapCase{"centred",
                             "\x03"
                             "ab",
                             6,
                             {"  ab"}},
                    WrapCase{"centred_odd_room",
                             "\x03"
                             "abc",
                             6,
                             {" abc"}},
                    WrapCase{"centre_holds_for_wrapped_lines_only_of_its_paragraph",
                             "\x03"
                             "aaa bbbbbb\ncc",
                             8,
                             {"  aaa", " bbbbbb", "cc"}},
                    WrapCase{"char3_inside_a_line_is_text",
                             "a\x03"
                             "b",
                             5,
                             {"a\x03"
                              "b"}},
                    WrapCase{"blank_only_start_does_not_make_an_empty_line",
                             "   abcdefgh",
                             5,
                             {"   ab", "cdefg", "h"}},
                    WrapCase{"empty_text", "", 10, {}}, WrapCase{"no_width", "abc", 0, {}}),
    [](const testing::TestParamInfo<WrapCase>& p) { return std::string(p.param.name); });

}  // namespace

}  // namespace kalviron
