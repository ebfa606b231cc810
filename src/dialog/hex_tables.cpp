/*
 * Fills the two digit tables and reads hex text through one. FillHexTables must run first: until
 * then HexArray is all zeros and any text reads as 0.
 */
#include "kalviron/dialog/hex_tables.h"

#include "kalviron/registers/start_address.h"

std::array<std::uint8_t, kHexArrayLast - kHexArrayFirst + 1> HexArray{};
std::array<char, 16> HexStrArray{};

// 66h - 30h + 1 = 55 entries.
static_assert(sizeof(HexArray) == 55);

namespace {

// Only for '0' to 'f'; the caller checks the range.
std::size_t Slot(char c) {
    return static_cast<std::size_t>(c - kHexArrayFirst);
}

}  // namespace

void FillHexTables() {
    for (std::uint8_t v = 0; v < 10; ++v) HexArray[Slot(static_cast<char>('0' + v))] = v;
    for (std::uint8_t v = 0; v < 6; ++v) {
        HexArray[Slot(static_cast<char>('A' + v))] = static_cast<std::uint8_t>(10 + v);
        HexArray[Slot(static_cast<char>('a' + v))] = static_cast<std::uint8_t>(10 + v);
    }
    for (std::size_t v = 0; v < 16; ++v) HexStrArray[v] = kHexDigits[v];
}

std::int32_t HexToLongInt(String255 HexStr) {
    // Unsigned, so that a long text wraps instead of overflowing.
    std::uint32_t value = 0;
    for (char c : HexStr.view()) {
        const bool inTable = c >= kHexArrayFirst && c <= kHexArrayLast;
        // "1F" gives 1, then 1 * 16 + 15 = 31.
        value = value * 16 + (inTable ? HexArray[Slot(c)] : 0u);
    }
    return static_cast<std::int32_t>(value);
}
