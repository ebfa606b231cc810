// SPDX-License-Identifier: MIT
#include "kalviron/framework/terminal/keys.h"

#include <array>

#include "kalviron/base/ascii_case.h"
#include "kalviron/framework/terminal/cp437.h"
#include "kalviron/framework/terminal/event.h"

namespace kalviron {

namespace {

// Scan codes of the letter keys 'a'..'z'.
constexpr std::array<std::uint8_t, 26> kLetterScan = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// Scan codes of the keys of the other printable characters (both shift levels).
struct CharScan {
    char C;
    std::uint8_t Scan;
};
constexpr std::array<CharScan, 42> kOtherScan = {{
    {'1', 0x02}, {'!', 0x02}, {'2', 0x03},  {'@', 0x03}, {'3', 0x04}, {'#', 0x04}, {'4', 0x05},
    {'$', 0x05}, {'5', 0x06}, {'%', 0x06},  {'6', 0x07}, {'^', 0x07}, {'7', 0x08}, {'&', 0x08},
    {'8', 0x09}, {'*', 0x09}, {'9', 0x0A},  {'(', 0x0A}, {'0', 0x0B}, {')', 0x0B}, {'-', 0x0C},
    {'_', 0x0C}, {'=', 0x0D}, {'+', 0x0D},  {'[', 0x1A}, {'{', 0x1A}, {']', 0x1B}, {'}', 0x1B},
    {';', 0x27}, {':', 0x27}, {'\'', 0x28}, {'"', 0x28}, {'`', 0x29}, {'~', 0x29}, {'\\', 0x2B},
    {'|', 0x2B}, {',', 0x33}, {'<', 0x33},  {'.', 0x34}, {'>', 0x34}, {'/', 0x35}, {'?', 0x35},
}};

std::uint8_t ScanOf(std::uint8_t c) {
    if (IsAsciiLetter(static_cast<char>(c))) {
        return kLetterScan[static_cast<std::size_t>(AsciiLower(static_cast<char>(c)) - 'a')];
    }
    // These control characters must be tested before the Ctrl+letter range below, which includes
    // 0x08, 0x09 and 0x0D: Enter would otherwise get the scan code of M (0x32) instead of 0x1C.
    switch (c) {
        case ' ':
            return 0x39;
        case 0x08:
            return 0x0E;  // Backspace
        case 0x09:
            return 0x0F;  // Tab
        case 0x0D:
            return 0x1C;  // Enter
        case 0x1B:
            return 0x01;  // Esc
        default:
            break;
    }
    // Character 1 is Ctrl+A: index 0 gives 0x1E, from which KeyCodeOfChar makes 0x1E01, the value
    // of kbCtrlA.
    if (c >= 1 && c <= 26) return kLetterScan[static_cast<std::size_t>(c - 1)];  // Ctrl+letter
    for (const CharScan& cs : kOtherScan) {
        if (static_cast<std::uint8_t>(cs.C) == c) return cs.Scan;
    }
    return 0;
}

}  // namespace

std::uint16_t GetAltCode(char c) {
    if (IsAsciiLetter(c)) {
        // 'q' and 'Q' both take index 16, scan code 0x10, giving 0x1000 (kbAltQ).
        return static_cast<std::uint16_t>(kLetterScan[static_cast<std::size_t>(AsciiLower(c) - 'a')]
                                          << 8);
    }
    // The codes of Alt+1 to Alt+9 are 0x100 apart: '3' gives 0x7800 + 0x200 = 0x7A00. Zero follows
    // nine in this order, so it has its own case.
    if (c >= '1' && c <= '9') return static_cast<std::uint16_t>(kbAlt1 + ((c - '1') << 8));
    if (c == '0') return kbAlt0;
    return 0;
}

char GetAltChar(std::uint16_t keyCode) {
    // An Alt code has no character byte, so a key that carries one, such as kbEnter (0x1C0D), is
    // rejected before its scan code is looked at.
    if ((keyCode & 0xFF) != 0 || keyCode == 0) return 0;
    const auto scan = static_cast<std::uint8_t>(keyCode >> 8);
    for (std::size_t i = 0; i < kLetterScan.size(); ++i) {
        if (kLetterScan[i] == scan) return static_cast<char>('A' + i);
    }
    // Reverses the step in GetAltCode: 0x7A00 has scan code 0x7A, two above 0x78, hence '3'.
    if (keyCode >= kbAlt1 && keyCode <= kbAlt9) return static_cast<char>('1' + (scan - 0x78));
    if (keyCode == kbAlt0) return '0';
    return 0;
}

std::uint16_t KeyCodeOfChar(std::uint8_t c) {
    // 'a' gives 0x1E61. A byte that ScanOf does not know keeps a zero high byte, so the code is
    // the character alone.
    return static_cast<std::uint16_t>((ScanOf(c) << 8) | c);
}

char TypedHotKey(const TEvent& event, bool plain) {
    if (event.What != evKeyDown) return 0;
    // Has to come before the test for character 0 below, because Alt codes carry no character and
    // would be dropped there.
    if (const char alt = GetAltChar(event.KeyDown.KeyCode); alt != 0) return alt;
    const std::uint8_t c = event.KeyDown.CharCode();
    // Covers letters outside ASCII, which have no Alt code: ö (0x94) with the Alt state passes
    // even when `plain` is false, and comes back as Ö (0x99).
    const bool altLetter = (event.KeyDown.ShiftState & kbAltShift) != 0;
    if (c == 0 || !(plain || altLetter)) return 0;
    return static_cast<char>(Cp437UpCase(c));
}

}  // namespace kalviron
