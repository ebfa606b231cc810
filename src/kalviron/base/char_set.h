// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

namespace kalviron {

// A set of byte values: 256 bits in 32 bytes; code c is bit c mod 8 of byte c div 8.
struct CharSet {
    std::array<std::uint8_t, 32> bits{};

    constexpr CharSet() = default;
    constexpr CharSet(std::initializer_list<std::uint8_t> codes) {
        for (std::uint8_t c : codes) add(c);
    }

    constexpr bool contains(std::uint8_t c) const { return (bits[c >> 3] >> (c & 7)) & 1u; }
    constexpr void add(std::uint8_t c) {
        bits[c >> 3] = static_cast<std::uint8_t>(bits[c >> 3] | (1u << (c & 7)));
    }
    constexpr void remove(std::uint8_t c) {
        bits[c >> 3] = static_cast<std::uint8_t>(bits[c >> 3] & ~(1u << (c & 7)));
    }
    constexpr void addRange(std::uint8_t first, std::uint8_t last) {
        for (unsigned c = first; c <= last; ++c) add(static_cast<std::uint8_t>(c));
    }
    friend constexpr bool operator==(const CharSet&, const CharSet&) = default;
};

static_assert(sizeof(CharSet) == 32);

}  // namespace kalviron
