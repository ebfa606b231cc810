// SPDX-License-Identifier: MIT
#include "kalviron/usertv/text_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/ascii_case_cases.h"
#include "support/trim_cases.h"

namespace kalviron {

// Pins down the text rules as plain functions, without any view: packing and capitalising,
// hexadecimal words, dates, names and phone numbers. Nearly all tests walk a table of input and
// expected result and add the input to the failure message, so a broken row can be found at once.
// The verdict enumerations get printers, which let a failed comparison show a word instead of a
// number. No state is shared between the tests, so rows and tests can be added in any order.
const char* Name(DateVerdict v) {
    switch (v) {
        case DateVerdict::Accepted:
            return "Accepted";
        case DateVerdict::Emptied:
            return "Emptied";
        case DateVerdict::Refused:
            return "Refused";
    }
    // Reached only by a value outside the enumeration. Leaving out a default label lets a compiler
    // warn when a new verdict has no name here.
    return "?";
}
const char* Name(NameVerdict v) {
    switch (v) {
        case NameVerdict::Accepted:
            return "Accepted";
        case NameVerdict::NoLetterFirst:
            return "NoLetterFirst";
        case NameVerdict::InvalidChar:
            return "InvalidChar";
    }
    return "?";
}
// The test library finds this overload by argument-dependent lookup, which is why it stands
// outside the unnamed namespace below.
void PrintTo(DateVerdict v, std::ostream* os) {
    *os << Name(v);
}
void PrintTo(NameVerdict v, std::ostream* os) {
    *os << Name(v);
}

namespace {

struct PackCase {
    std::string text;
    bool allCaps;
    std::string packed;
};

TEST(PackText, TrimsBlanksOnlyAndCapitalisesAsciiLetters) {
    const PackCase cases[] = {
        {"  ab c  ", true, "AB C"},
        {"  ab c  ", false, "ab c"},
        {"     ", true, ""},
        {"", true, ""},
        {"\tab ", false, "\tab"},  // a tab is no blank
        {" x\t", false, "x\t"},
        {"a\x84z", true, "A\x84Z"},  // the upper half of the code page stays
        {"Mixed Case", false, "Mixed Case"},
    };
    for (const PackCase& c : cases) {
        EXPECT_EQ(PackText(c.text, c.allCaps), c.packed) << "text '" << c.text << "'";
    }
    // The shared trimming table runs with allCaps off, so a difference here can only come from the
    // trimming.
    for (const auto& c : trim_cases::kCases) EXPECT_EQ(PackText(c.text, false), c.trimmed);
}

TEST(UpCaseAscii, LeavesEveryOtherByteUnchanged) {
    EXPECT_EQ(UpCaseAscii("a1b\x84"), "A1B\x84");
    // The backquote comes right before 'a' in ASCII and the brace right after 'z', so a range that
    // is one too wide on either side fails here.
    EXPECT_EQ(UpCaseAscii(" {az`} "), " {AZ`} ");
    // The length is given because a string built from the bare literal would end at the zero byte
    // and leave just "a" to test.
    EXPECT_EQ(UpCaseAscii(std::string("a\0b", 3)), std::string("A\0B", 3));
    for (const auto& c : ascii_case_cases::kCases)
        EXPECT_EQ(UpCaseAscii(c.text), c.upper) << c.text;
}

TEST(HexText, ValidatesAndReadsIn16Bits) {
    // An empty text counts as valid and reads as 0, so a caller that needs a number has to test
    // for emptiness itself.
    EXPECT_TRUE(IsHexText(""));
    EXPECT_TRUE(IsHexText("09afAF"));
    EXPECT_FALSE(IsHexText("1G"));
    EXPECT_FALSE(IsHexText(" 1"));
    EXPECT_FALSE(IsHexText("$1"));

    EXPECT_EQ(HexTextValue(""), 0);
    EXPECT_EQ(HexTextValue("1f"), 0x1F);
    EXPECT_EQ(HexTextValue("FFFF"), 0xFFFF);
    // Each digit moves the value four bits up: 0x1234 followed by 5 would be 0x12345, and the
    // leading 1 falls out of the 16 bits.
    EXPECT_EQ(HexTextValue("12345"), 0x2345);  // bits shifted out are lost
    // One bad digit makes the whole value 0; the 1 read before it is not kept.
    EXPECT_EQ(HexTextValue("1G"), 0);

    // The text has four capital digits whatever the value: 175 is 10 * 16 + 15, so "AF" behind two
    // zeros.
    EXPECT_EQ(HexWordText(0), "0000");
    EXPECT_EQ(HexWordText(10), "000A");
    EXPECT_EQ(HexWordText(175), "00AF");
    EXPECT_EQ(HexWordText(0xFFFF), "FFFF");
}

struct DateCase {
    std::string text;
    DateVerdict verdict;
};

TEST(CheckDateText, AcceptsMonthDayYearAndEmptyDates) {
    // Years pass as 1 or 90 and from 1900 to 2100, while 0, 100, 1899 and 2101 are refused.
    // "1/2/9" fails for its five characters, but "1/1/1-" has six and passes with year 1. Month
    // 257 must not shrink to 1 as it would in a single byte. Blanks alone are accepted as an empty
    // date already, whereas separators without digits give Emptied.
    const DateCase cases[] = {
        {"12/31/1990", DateVerdict::Accepted},
        {"1-2-90", DateVerdict::Accepted},
        {"01/02/2000", DateVerdict::Accepted},
        {"12/31/90", DateVerdict::Accepted},
        {"2/30/90", DateVerdict::Accepted},  // no month lengths
        {"12/31/00", DateVerdict::Refused},  // year 0
        {"13/01/90", DateVerdict::Refused},
        {"00/10/90", DateVerdict::Refused},
        {"1/0/90", DateVerdict::Refused},
        {"1/32/90", DateVerdict::Refused},
        {"2/30/1899", DateVerdict::Refused},
        {"1/1/2100", DateVerdict::Accepted},
        {"1/1/2101", DateVerdict::Refused},
        {"1/1/1900", DateVerdict::Accepted},
        {"1/1/100", DateVerdict::Refused},
        {"1/2/9", DateVerdict::Refused},  // fewer than 6 characters
        {"12.31.90", DateVerdict::Refused},
        {"12/31/90xx", DateVerdict::Refused},
        {"1/2/90/555", DateVerdict::Accepted},    // what follows the year is ignored
        {"12/31/1990xx", DateVerdict::Accepted},  // only the first 10 characters count
        {"12/31/19901", DateVerdict::Accepted},
        {" 1 / 2 / 90 ", DateVerdict::Accepted},
        {"  /  /  ", DateVerdict::Emptied},
        {"//", DateVerdict::Emptied},
        {"", DateVerdict::Accepted},
        {"      ", DateVerdict::Accepted},
        {"257/1/90", DateVerdict::Refused},
        {"1/288/90", DateVerdict::Refused},
        {"12345/1/90", DateVerdict::Refused},  // the 5th digit is taken as the separator
        {"1//2/90", DateVerdict::Refused},
        {"1/2/", DateVerdict::Refused},
        {"1/2/-----", DateVerdict::Refused},
        {"111111", DateVerdict::Refused},  // one number, no day nor year
        {"1/1/1-", DateVerdict::Accepted},
    };
    for (const DateCase& c : cases) {
        EXPECT_EQ(CheckDateText(c.text), c.verdict) << "text '" << c.text << "'";
    }
}

TEST(CheckDateText, TestsOnlyTheFirstThirtyCharacters) {
    // 30 blanks push the date out of the tested part; what remains is empty.
    EXPECT_EQ(CheckDateText(std::string(30, ' ') + "13/13/13"), DateVerdict::Accepted);
    // 28 blanks and two slashes are exactly 30 characters, so both separators are still seen. With
    // one blank more the second slash is the 31st and falls away.
    EXPECT_EQ(CheckDateText(std::string(28, ' ') + "//"), DateVerdict::Emptied);
    EXPECT_EQ(CheckDateText(std::string(29, ' ') + "//"), DateVerdict::Refused);  // "/" alone
}

// Two separators without digits pass, a lone one does not, in line with CheckDateText, which
// answers "//" with Emptied and a single slash with Refused.
TEST(DateTestAccepts, TakesTheSeparatorsOfAnEmptyDate) {
    EXPECT_TRUE(DateTestAccepts("/  /"));
    EXPECT_TRUE(DateTestAccepts("//"));
    EXPECT_FALSE(DateTestAccepts("/"));
}

// Verdict and reordering are independent: "John Q. Public" is refused for its full stop, yet still
// reordered. No value in `reordered` means that the name is to stay as it is.
struct NameCase {
    std::string text;
    NameVerdict verdict;
    std::optional<std::string> reordered;
};

TEST(Names, AreCheckedAndPutLastNameFirst) {
    // The last blank splits the name, so "Mary Ann Lee" becomes "Lee, Mary Ann"; a single word or
    // a name with a comma is left alone. The result is limited to 30 characters as well: "Xyzabc,
    // " takes 8, which leaves 22 of the 23 letters of the first name, and the "w" is lost.
    const NameCase cases[] = {
        {"john smith", NameVerdict::Accepted, "smith, john"},
        {"Mary Ann Lee", NameVerdict::Accepted, "Lee, Mary Ann"},
        {"O'Brien", NameVerdict::Accepted, std::nullopt},
        {"Smith, John", NameVerdict::Accepted, std::nullopt},
        {"Cher", NameVerdict::Accepted, std::nullopt},
        {"Lee, Mary Ann", NameVerdict::Accepted, std::nullopt},
        {"Anne-Marie Dupont", NameVerdict::Accepted, "Dupont, Anne-Marie"},
        {"", NameVerdict::Accepted, std::nullopt},
        {"1John", NameVerdict::NoLetterFirst, std::nullopt},
        {"'John", NameVerdict::NoLetterFirst, std::nullopt},
        {"John Q. Public", NameVerdict::InvalidChar, "Public, John Q."},
        {"John\tSmith", NameVerdict::InvalidChar, std::nullopt},
        {"Abcdefghijklmnopqrstuvw Xyzabc", NameVerdict::Accepted, "Xyzabc, Abcdefghijklmnopqrstuv"},
        // Only the first 30 characters are looked at: the blank at 31 does not count.
        {"Abcdefghijklmnopqrstuvwxyzabcd Ef", NameVerdict::Accepted, std::nullopt},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(CheckNameText(c.text), c.verdict) << "text '" << c.text << "'";
        EXPECT_EQ(ReorderName(c.text), c.reordered) << "text '" << c.text << "'";
    }
}

TEST(FormatPhone, PutsDashesAsFourthAndEighthCharacters) {
    // The text is cut to 12, loses its first opening and first closing bracket, gets its dashes
    // and is cut to 12 again. "5551212" grows to the eight characters "555-1212" and gets no
    // second dash; "12345678" grows to nine, "123-45678", and becomes "123-456-78". A blank
    // already in a dash's place is replaced, not pushed along.
    const std::pair<std::string, std::string> cases[] = {
        {"(800)5551212", "800-555-1212"},
        {"800 555 1212", "800-555-1212"},
        {"5551212", "555-1212"},
        {"555-1212", "555-1212"},
        {"12", "12"},
        {"123", "123"},
        {"1234", "123-4"},
        {"(800) 555-1212", "800-555-12"},  // cut to 12 first
        {"800-555-1212", "800-555-1212"},
        {"80055512123", "800-555-1212"},  // the inserted dashes cut it back to 12
        {"ABCDEFG", "ABC-DEFG"},          // never refused, letters pass
        {"", ""},
        {"((800)5551212", "(80-055-5121"},  // only the first of each bracket goes
        {"12345678", "123-456-78"},
        {"123456789", "123-456-789"},
    };
    for (const auto& [text, formatted] : cases) {
        EXPECT_EQ(FormatPhone(text), formatted) << "text '" << text << "'";
    }
}

}  // namespace

}  // namespace kalviron
