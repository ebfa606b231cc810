// SPDX-License-Identifier: MIT
#include "kalviron/base/little_endian.h"

#include <gtest/gtest.h>

#include "support/little_endian_cases.h"

namespace kalviron {

namespace {

using namespace little_endian_cases;

// Runs shared tables of 16-bit and 32-bit words both ways: the bytes must read as the value, and
// writing the value must reproduce the bytes. The compile-time check needs a constexpr reader and
// ties the table's third 16-bit entry to 0x1234.
TEST(LittleEndian, WordsReadAndWriteLowByteFirst) {
    static_assert(ReadLittleEndian16(kWords16[2].bytes.data()) == 0x1234);
    for (const Word16& w : kWords16) {
        EXPECT_EQ(ReadLittleEndian16(w.bytes.data()), w.value);
        std::array<std::uint8_t, 2> out{};
        WriteLittleEndian16(out.data(), w.value);
        EXPECT_EQ(out, w.bytes) << w.value;
    }
    for (const Word32& w : kWords32) {
        EXPECT_EQ(ReadLittleEndian32(w.bytes.data()), w.value);
        std::array<std::uint8_t, 4> out{};
        WriteLittleEndian32(out.data(), w.value);
        EXPECT_EQ(out, w.bytes) << w.value;
    }
}

}  // namespace

}  // namespace kalviron
