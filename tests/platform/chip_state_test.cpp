// SPDX-License-Identifier: MIT
#include "kalviron/platform/chip_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string_view>

#include "support/little_endian_cases.h"

namespace kalviron {

namespace {

// Checks the 274 bytes a chip state is saved as: that states survive encoding and decoding, where
// each field lies, and that damaged bytes are refused with the right reason. The layout is 8 bytes
// of magic, CR0 at 8, flags at 12, the index at 13, the 256 registers from 14 and a hash of all
// that at 270. The state built here differs from a reset one in every field, so a field that is
// lost or swapped shows up.
ChipState Unusual() {
    ChipState state;
    for (std::size_t i = 0; i < state.registers.size(); ++i) {
        state.registers[i] = static_cast<std::uint8_t>(255 - i);
    }
    state.cr0 = 0x60000011;
    state.interruptsEnabled = false;
    state.cacheValid = false;
    state.indexLatched = true;
    state.index = 0xC6;
    return state;
}

TEST(ChipStateFile, ResetAndUnusualStatesComeBackExactly) {
    for (const ChipState& state : {ChipState{}, Unusual()}) {
        const EncodedChipState bytes = EncodeChipState(state);
        const auto decoded = DecodeChipState(bytes);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(*decoded, state);
    }
}

// CR0 is held by the one table of little-endian words, at bytes 8 to 11.
TEST(ChipStateFile, Cr0FollowsTheTableOfLittleEndianWords) {
    for (const auto& w : little_endian_cases::kWords32) {
        ChipState state;
        state.cr0 = w.value;
        const EncodedChipState bytes = EncodeChipState(state);
        EXPECT_TRUE(std::equal(w.bytes.begin(), w.bytes.end(), bytes.begin() + 8)) << w.value;
        const auto decoded = DecodeChipState(bytes);
        ASSERT_TRUE(decoded.has_value()) << w.value;
        EXPECT_EQ(decoded->cr0, w.value);
    }
}

TEST(ChipStateFile, LayoutIsTheDocumentedOne) {
    const EncodedChipState bytes = EncodeChipState(Unusual());
    EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(bytes.data()), 8), "KVPROC01");
    EXPECT_EQ(bytes[8], 0x11);  // CR0, little-endian
    EXPECT_EQ(bytes[11], 0x60);
    EXPECT_EQ(bytes[12], 0x04);  // only "index latched"
    EXPECT_EQ(bytes[13], 0xC6);
    EXPECT_EQ(bytes[14], 0xFF);  // register 00h
    EXPECT_EQ(bytes[14 + 0xC0], 255 - 0xC0);
    EXPECT_EQ(bytes[269], 0x00);  // register FFh
}

struct Damage {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> apply;
    std::string_view reason;
};

// The expected reasons also fix the order of the checks: size, then magic, then hash. Changing
// byte 7 spoils the hash as well, yet the answer must be "not a state file".
TEST(ChipStateFile, DamagedBytesAreRefusedWithTheirReason) {
    const Damage damages[] = {
        {"empty", [](auto& b) { b.clear(); }, "wrong size"},
        {"one byte short", [](auto& b) { b.pop_back(); }, "wrong size"},
        {"one byte more", [](auto& b) { b.push_back(0); }, "wrong size"},
        {"other magic", [](auto& b) { b[7] = '2'; }, "not a state file"},
        {"register flipped", [](auto& b) { b[14 + 0xC1] ^= 0x01; }, "checksum mismatch"},
        {"hash flipped", [](auto& b) { b[273] ^= 0x80; }, "checksum mismatch"},
    };
    const EncodedChipState good = EncodeChipState(Unusual());
    // Each case damages its own copy of the good bytes. Byte 273 is the last of the hash, so that
    // case leaves the contents whole and breaks just the hash.
    for (const auto& d : damages) {
        std::vector<std::uint8_t> bytes(good.begin(), good.end());
        d.apply(bytes);
        std::string_view why;
        EXPECT_FALSE(DecodeChipState(bytes, &why).has_value()) << d.what;
        EXPECT_EQ(why, d.reason) << d.what;
    }
}

TEST(ChipStateFile, UnknownFlagBitsAreRefusedEvenWithAGoodHash) {
    ChipState state;
    state.index = 0x12;  // an index with no latch is no state the chip can be in
    const EncodedChipState bytes = EncodeChipState(state);
    EXPECT_EQ(bytes[13], 0);  // the encoder never writes it
    // Build a file with a stray flag bit and a hash that matches it.
    ChipState latched;
    latched.indexLatched = true;
    EncodedChipState stray = EncodeChipState(latched);
    // The latch flag is 0x04, so the byte becomes 0x84.
    stray[12] |= 0x80;
    // The hash covers bytes 0 to 269 and is stored low byte first. It has to be worked out again
    // after the change, or the decoder would stop at "checksum mismatch" and not get to the flags.
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < 270; ++i) {
        hash ^= stray[i];
        hash *= 16777619u;
    }
    for (int i = 0; i < 4; ++i)
        stray[270 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(hash >> (8 * i));
    std::string_view why;
    EXPECT_FALSE(DecodeChipState(stray, &why).has_value());
    EXPECT_EQ(why, "unknown flags");
}

}  // namespace

}  // namespace kalviron
