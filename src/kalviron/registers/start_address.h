// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kalviron/base/hex_digits.h"

namespace kalviron {

// The start address of a non-cacheable region as people write it: up to six hex digits of a
// byte address below 16 MB (most significant first, no prefix), a multiple of 4 KB.

inline constexpr std::size_t kStartAddressDigits = 6;

enum class StartAddressFault {
    None,
    InvalidHexDigit,  // a character that is not 0-9, A-F or a-f
    NotMultipleOf4K,
};

// The two rules every start address must meet; the digits are tested first. An empty text
// passes (it is the address 0). The length is the caller's business.
StartAddressFault CheckStartAddress(std::string_view text);

// The message that names a fault, as the configuration dialog shows it; null for None.
const char* StartAddressMessage(StartAddressFault fault);

inline constexpr const char* kInvalidHexMessage =
    "Invalid hex digit entered in one or more non-cache starting addresses";
inline constexpr const char* kNot4KMessage = "Non cache starting address must be a multiple of 4k";

// The block number of a byte address: address bits 23-12; lower and higher bits are dropped.
constexpr std::uint16_t BlockOfAddress(std::uint32_t address) {
    return static_cast<std::uint16_t>((address >> 12) & 0xFFF);
}

// A block number as six characters: its three hex digits (bits 12-15 are dropped), then "000".
std::string StartAddressText(std::uint16_t blockNumber);

}  // namespace kalviron
