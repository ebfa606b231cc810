// SPDX-License-Identifier: MIT
#include "kalviron/base/counted_string.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>

#include "kalviron/base/char_set.h"

namespace kalviron {

TEST(CountedString, CutsToCapacityAndComparesByLength) {
    String10 s("ABCDEFGHIJKLMN");
    EXPECT_EQ(s.len, 10);
    EXPECT_EQ(s.view(), "ABCDEFGHIJ");

    String10 a("AB"), b("AB");
    b.chars[5] = 'x';  // bytes beyond the length do not count
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a == String10("ABC"));
    EXPECT_TRUE(a == std::string_view("AB"));
    // Being trivially copyable lets the string be copied as raw bytes. A copy constructor or
    // destructor written by hand would take that away.
    EXPECT_TRUE(std::is_trivially_copyable_v<String20>);
}

TEST(CountedString, DamagedLengthByteNeverReadsPastCapacity) {
    String10 s;
    // The length is a plain member that can hold more than the ten characters there are, so size()
    // has to limit 200 to 10, and view() must not go by len alone.
    s.len = 200;
    EXPECT_EQ(s.size(), 10u);
    EXPECT_EQ(s.view().size(), 10u);
}

// Made from text at compile time: the CP437 form of the literal.
static_assert(String10("Größe").view() ==
              "Gr\x94\xE1"
              "e");
// This literal needs no split, since K is no hex digit and ends the escape \x1B. The e above is
// one, so it would be read as part of \xE1 if it stood in the same literal.
static_assert(String20("\033\033KALVIRON").view() == "\x1B\x1BKALVIRON");

TEST(CountedString, TextGoesInAsUtf8AndIsHeldAsCp437) {
    struct Case {
        const char* Name;
        std::string_view Utf8;
        std::string_view Held;
        // Set where the string lost the end of its text, so that it must not compare equal to that
        // text.
        bool Cut = false;
    };
    // Each character without a CP437 form gives one question mark, not one for each of its bytes:
    // 東京 is six bytes and becomes two marks. The last row has 11 letters in 22 bytes. Cutting the
    // UTF-8 at ten bytes would keep five letters, cutting after the conversion keeps ten.
    const Case cases[] = {
        {"ASCII byte for byte", "KV-1.REG", "KV-1.REG"},
        {"control characters kept", "\x1B\x1B\t\x01\x7F", "\x1B\x1B\t\x01\x7F"},
        {"letters of the code page", "Größe",
         "Gr\x94\xE1"
         "e"},
        {"lines and Greek", "╔═σ", "\xC9\xCD\xE5"},
        {"no CP437 form", "東京 €", "?? ?"},
        {"malformed UTF-8",
         "a\xFF"
         "b\xC3",
         "a?b?"},
        {"cut after the conversion", "ÄÖÜäöüßéèçñ", "\x8E\x99\x9A\x84\x94\x81\xE1\x82\x8A\x87",
         true},
    };
    for (const Case& c : cases) {
        const String10 made(c.Utf8);
        EXPECT_EQ(made.view(), c.Held) << c.Name;
        // The string starts full, so a shorter text shows that assign() sets the length too and
        // leaves none of the old digits in view.
        String10 assigned = String10::FromCp437Bytes("0123456789");
        assigned.assign(c.Utf8);
        EXPECT_EQ(assigned.view(), c.Held) << c.Name;
        // The malformed row is equal as well: the text compared is converted by the same rules,
        // question marks included.
        EXPECT_EQ(made == c.Utf8, !c.Cut) << c.Name;
    }
}

TEST(CountedString, RawBytesGoInUnchangedThroughTheirOwnNames) {
    const std::string_view bytes = "\x94\xE1\xC3\xFF\x01";
    const String10 raw = String10::FromCp437Bytes(bytes);
    EXPECT_EQ(raw.view(), bytes);
    EXPECT_NE(String10(bytes).view(), bytes);  // as text it is malformed UTF-8
    String10 set;
    set.AssignCp437Bytes("ABCDEFGHIJKLMN");
    EXPECT_EQ(set.view(), "ABCDEFGHIJ");
}

TEST(CountedString, ComparedWithTextAsItsCp437Form) {
    const String10 s("Größe");
    EXPECT_TRUE(s == "Größe");
    EXPECT_FALSE(s == std::string_view("Gr\x94\xE1"
                                       "e"));  // not UTF-8 for it
    EXPECT_FALSE(s == "Größ");
    EXPECT_FALSE(s == "Größer");
    // A text longer than the capacity is never equal, though the string holds its start.
    const String10 full("0123456789");
    // Eleven characters cut to ten would match, so the comparison has to notice the text that is
    // left over.
    EXPECT_FALSE(full == "0123456789A");
    EXPECT_TRUE(full == "0123456789");
}

TEST(CharSet, MembershipUsesBitOfByte) {
    CharSet set{'A', 'B'};
    EXPECT_TRUE(set.contains('A'));
    EXPECT_FALSE(set.contains('C'));
    // 'A' is 65, which is byte 8, bit 1, and 'B' is 66, bit 2 of the same byte, so that byte is 2
    // | 4 = 6.
    EXPECT_EQ(set.bits['A' / 8], (1 << ('A' % 8)) | (1 << ('B' % 8)));
    // The upper end belongs to the range. As 255 is the largest byte value, a loop with an 8-bit
    // counter would wrap to 0 and not end.
    set.addRange(250, 255);
    EXPECT_TRUE(set.contains(255));
    set.remove('A');
    EXPECT_FALSE(set.contains('A'));
}

}  // namespace kalviron
