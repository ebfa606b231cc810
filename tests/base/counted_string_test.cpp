// SPDX-License-Identifier: MIT
#include "kalviron/base/counted_string.h"

#include <gtest/gtest.h>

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
    EXPECT_TRUE(std::is_trivially_copyable_v<String20>);
}

TEST(CountedString, DamagedLengthByteNeverReadsPastCapacity) {
    String10 s;
    s.len = 200;
    EXPECT_EQ(s.size(), 10u);
    EXPECT_EQ(s.view().size(), 10u);
}

TEST(CharSet, MembershipUsesBitOfByte) {
    CharSet set{'A', 'B'};
    EXPECT_TRUE(set.contains('A'));
    EXPECT_FALSE(set.contains('C'));
    EXPECT_EQ(set.bits['A' / 8], (1 << ('A' % 8)) | (1 << ('B' % 8)));
    set.addRange(250, 255);
    EXPECT_TRUE(set.contains(255));
    set.remove('A');
    EXPECT_FALSE(set.contains('A'));
}

}  // namespace kalviron
