/*
 * Checks the text of a hexadecimal start address and writes block numbers as such text. A block is
 * 4K, so a valid address ends in three zero digits.
 */
#include "kalviron/registers/start_address.h"

#include <algorithm>

namespace {

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

std::uint32_t DigitValue(char c) {
    if (c >= '0' && c <= '9') return static_cast<std::uint32_t>(c - '0');
    if (c >= 'A' && c <= 'F') return static_cast<std::uint32_t>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return static_cast<std::uint32_t>(c - 'a' + 10);
    return 0;
}

}  // namespace

std::uint32_t HexDigitsValue(std::string_view digits) {
    std::uint32_t value = 0;
    // There is no overflow check: beyond eight digits the upper ones drop out, which leaves the
    // low 12 bits right for the 4K test.
    for (char c : digits) value = value * 16 + DigitValue(c);
    return value;
}

StartAddressFault CheckStartAddress(std::string_view text) {
    // Digits are checked first, because HexDigitsValue counts any other character as 0. An empty
    // text passes both tests as address 0.
    if (!std::ranges::all_of(text, IsHexDigit)) return StartAddressFault::InvalidHexDigit;
    // 1000h passes; 1800h leaves 800h and is refused.
    if ((HexDigitsValue(text) & 0xFFF) != 0) return StartAddressFault::NotMultipleOf4K;
    return StartAddressFault::None;
}

const char* StartAddressMessage(StartAddressFault fault) {
    switch (fault) {
        case StartAddressFault::InvalidHexDigit:
            return kInvalidHexMessage;
        case StartAddressFault::NotMultipleOf4K:
            return kNot4KMessage;
        case StartAddressFault::None:
            break;
    }
    return nullptr;
}

std::string StartAddressText(std::uint16_t blockNumber) {
    std::string text = "000";
    // Digits go in front, lowest first: 123h grows from 000 to 3000, 23000 and 123000. The top
    // four bits are ignored.
    text.insert(text.begin(), kHexDigits[blockNumber & 0x0F]);
    text.insert(text.begin(), kHexDigits[(blockNumber & 0xF0) >> 4]);
    text.insert(text.begin(), kHexDigits[(blockNumber & 0xF00) >> 8]);
    return text;
}
