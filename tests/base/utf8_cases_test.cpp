// SPDX-License-Identifier: MIT
// The one table of UTF-8 cases through each reader that base holds: the decoder itself, the
// CP437 conversion and the printable names.
#include "support/utf8_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "kalviron/base/code_page_437.h"
#include "kalviron/base/printable.h"
#include "kalviron/base/utf8_decoder.h"
#include "kalviron/base/utf8_to_cp437.h"

namespace kalviron {

namespace {

using utf8_cases::kCases;

// Each character as itself and each dropped sequence as U+FFFD.
TEST(Utf8Cases, TheDecoderGivesEachCharacterAndDropsEachMalformedSequence) {
    for (const auto& c : kCases) {
        std::u32string want;
        for (const auto& piece : c.pieces) want += piece.malformed.empty() ? piece.ch : U'\uFFFD';
        std::u32string got;
        Utf8Decoder decoder;
        for (const char byte : c.bytes) {
            const auto b = static_cast<std::uint8_t>(byte);
            if (decoder.Pending() && !Utf8Decoder::IsContinuation(b)) got += U'\uFFFD';
            char32_t ch = 0;
            const Utf8Decoder::Step step = decoder.Feed(b, ch);
            if (step != Utf8Decoder::Step::Pending) {
                got += step == Utf8Decoder::Step::Done ? ch : U'\uFFFD';
            }
        }
        if (decoder.Pending()) got += U'\uFFFD';
        EXPECT_EQ(got, want) << c.name;
    }
}

// One byte a piece, kNoCp437Form where there is none, and the count of those.
TEST(Utf8Cases, TheCp437ConversionGivesOneByteAPieceAndCountsWhatItReplaced) {
    for (const auto& c : kCases) {
        std::string want;
        for (const auto& piece : c.pieces) {
            const auto byte = utf8_cases::Cp437Of(piece);
            want += byte ? static_cast<char>(*byte) : kNoCp437Form;
        }
        std::string got;
        const std::size_t replaced = ForEachCp437Byte(c.bytes, [&](char b) { got += b; });
        EXPECT_EQ(got + " replaced " + std::to_string(replaced),
                  want + " replaced " +
                      std::to_string(std::ranges::count_if(
                          c.pieces, [](const auto& p) { return !utf8_cases::Cp437Of(p); })))
            << c.name;
    }
}

TEST(Utf8Cases, APrintableNameKeepsEachCharacterAndEscapesEachMalformedByte) {
    for (const auto& c : kCases) {
        std::string want;
        std::size_t at = 0;
        for (const auto& piece : c.pieces) {
            if (piece.malformed.empty()) {
                // The character's own bytes, as they were.
                std::size_t length = 1;
                while (at + length < c.bytes.size() &&
                       Utf8Decoder::IsContinuation(static_cast<std::uint8_t>(c.bytes[at + length])))
                    ++length;
                want += c.bytes.substr(at, length);
                at += length;
                continue;
            }
            for (const char b : piece.malformed) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(b));
                want += hex;
            }
            at += piece.malformed.size();
        }
        EXPECT_EQ(Printable(c.bytes), want) << c.name;
    }
}

}  // namespace

}  // namespace kalviron
