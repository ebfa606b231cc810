// SPDX-License-Identifier: MIT
// The numeric lines' data records hold their words by the one table of little-endian words.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "kalviron/usertv/line_text.h"
#include "support/little_endian_cases.h"

namespace kalviron {

namespace {

TEST(RecordWords, FollowTheTableOfLittleEndianWords) {
    for (const auto& w : little_endian_cases::kWords16) {
        std::array<std::uint8_t, 2> rec{};
        WriteRecordU16(rec.data(), w.value);
        EXPECT_EQ(rec, w.bytes) << w.value;
        EXPECT_EQ(ReadRecordU16(w.bytes.data()), w.value);
    }
    for (const auto& w : little_endian_cases::kWords32) {
        std::array<std::uint8_t, 4> rec{};
        WriteRecordU32(rec.data(), w.value);
        EXPECT_EQ(rec, w.bytes) << w.value;
        EXPECT_EQ(ReadRecordU32(w.bytes.data()), w.value);
    }
}

}  // namespace

}  // namespace kalviron
