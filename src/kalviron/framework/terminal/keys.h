// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace kalviron {

struct TEvent;

// Key codes in the PC form: scan code in the high byte, character in the low byte.
inline constexpr std::uint16_t kbNoKey = 0x0000;
inline constexpr std::uint16_t kbEsc = 0x011B;
inline constexpr std::uint16_t kbBack = 0x0E08;
inline constexpr std::uint16_t kbAltBack = 0x0E00;
inline constexpr std::uint16_t kbTab = 0x0F09;
inline constexpr std::uint16_t kbShiftTab = 0x0F00;
inline constexpr std::uint16_t kbEnter = 0x1C0D;
inline constexpr std::uint16_t kbSpace = 0x3920;
inline constexpr std::uint16_t kbCtrlBack = 0x0E7F;
inline constexpr std::uint16_t kbCtrlEnter = 0x1C0A;
// A typed character that code page 437 cannot hold (the euro sign, CJK, emoji): no PC key has
// this code, so no view takes it for one of its keys; an input line refuses it audibly.
inline constexpr std::uint16_t kbForeignChar = 0xFF00;

inline constexpr std::uint16_t kbF1 = 0x3B00;
inline constexpr std::uint16_t kbF2 = 0x3C00;
inline constexpr std::uint16_t kbF3 = 0x3D00;
inline constexpr std::uint16_t kbF4 = 0x3E00;
inline constexpr std::uint16_t kbF5 = 0x3F00;
inline constexpr std::uint16_t kbF6 = 0x4000;
inline constexpr std::uint16_t kbF7 = 0x4100;
inline constexpr std::uint16_t kbF8 = 0x4200;
inline constexpr std::uint16_t kbF9 = 0x4300;
inline constexpr std::uint16_t kbF10 = 0x4400;
inline constexpr std::uint16_t kbF11 = 0x8500;
inline constexpr std::uint16_t kbF12 = 0x8600;
inline constexpr std::uint16_t kbShiftF1 = 0x5400;
inline constexpr std::uint16_t kbCtrlF1 = 0x5E00;
inline constexpr std::uint16_t kbAltF1 = 0x6800;
inline constexpr std::uint16_t kbAltF3 = 0x6A00;
inline constexpr std::uint16_t kbCtrlF5 = 0x6200;
inline constexpr std::uint16_t kbShiftF6 = 0x5900;

inline constexpr std::uint16_t kbHome = 0x4700;
inline constexpr std::uint16_t kbUp = 0x4800;
inline constexpr std::uint16_t kbPgUp = 0x4900;
inline constexpr std::uint16_t kbLeft = 0x4B00;
inline constexpr std::uint16_t kbRight = 0x4D00;
inline constexpr std::uint16_t kbEnd = 0x4F00;
inline constexpr std::uint16_t kbDown = 0x5000;
inline constexpr std::uint16_t kbPgDn = 0x5100;
inline constexpr std::uint16_t kbIns = 0x5200;
inline constexpr std::uint16_t kbDel = 0x5300;
inline constexpr std::uint16_t kbCtrlLeft = 0x7300;
inline constexpr std::uint16_t kbCtrlRight = 0x7400;
inline constexpr std::uint16_t kbCtrlEnd = 0x7500;
inline constexpr std::uint16_t kbCtrlPgDn = 0x7600;
inline constexpr std::uint16_t kbCtrlHome = 0x7700;
inline constexpr std::uint16_t kbCtrlPgUp = 0x8400;
inline constexpr std::uint16_t kbShiftIns = 0x0500;
inline constexpr std::uint16_t kbShiftDel = 0x0700;
inline constexpr std::uint16_t kbCtrlIns = 0x0400;
inline constexpr std::uint16_t kbCtrlDel = 0x0600;

// Ctrl+letter: scan code of the letter, character 1 to 26.
inline constexpr std::uint16_t kbCtrlA = 0x1E01, kbCtrlB = 0x3002, kbCtrlC = 0x2E03,
                               kbCtrlD = 0x2004, kbCtrlE = 0x1205, kbCtrlF = 0x2106,
                               kbCtrlG = 0x2207, kbCtrlH = 0x2308, kbCtrlI = 0x1709,
                               kbCtrlJ = 0x240A, kbCtrlK = 0x250B, kbCtrlL = 0x260C,
                               kbCtrlM = 0x320D, kbCtrlN = 0x310E, kbCtrlO = 0x180F,
                               kbCtrlP = 0x1910, kbCtrlQ = 0x1011, kbCtrlR = 0x1312,
                               kbCtrlS = 0x1F13, kbCtrlT = 0x1414, kbCtrlU = 0x1615,
                               kbCtrlV = 0x2F16, kbCtrlW = 0x1117, kbCtrlX = 0x2D18,
                               kbCtrlY = 0x1519, kbCtrlZ = 0x2C1A;

// Alt+letter and Alt+digit: scan code of the key, character 0.
inline constexpr std::uint16_t kbAltA = 0x1E00, kbAltB = 0x3000, kbAltC = 0x2E00, kbAltD = 0x2000,
                               kbAltE = 0x1200, kbAltF = 0x2100, kbAltG = 0x2200, kbAltH = 0x2300,
                               kbAltI = 0x1700, kbAltJ = 0x2400, kbAltK = 0x2500, kbAltL = 0x2600,
                               kbAltM = 0x3200, kbAltN = 0x3100, kbAltO = 0x1800, kbAltP = 0x1900,
                               kbAltQ = 0x1000, kbAltR = 0x1300, kbAltS = 0x1F00, kbAltT = 0x1400,
                               kbAltU = 0x1600, kbAltV = 0x2F00, kbAltW = 0x1100, kbAltX = 0x2D00,
                               kbAltY = 0x1500, kbAltZ = 0x2C00;
inline constexpr std::uint16_t kbAlt1 = 0x7800, kbAlt2 = 0x7900, kbAlt3 = 0x7A00, kbAlt4 = 0x7B00,
                               kbAlt5 = 0x7C00, kbAlt6 = 0x7D00, kbAlt7 = 0x7E00, kbAlt8 = 0x7F00,
                               kbAlt9 = 0x8000, kbAlt0 = 0x8100;

// The Alt key code of a letter or digit ('a'..'z', 'A'..'Z', '0'..'9'), 0 for anything else.
std::uint16_t GetAltCode(char c);
// The letter or digit (upper case) of an Alt key code, 0 when the code is none.
char GetAltChar(std::uint16_t keyCode);
// The hot key a key event types, as hot keys are matched: Alt with a letter or digit always
// (Alt+Ö too, which the terminal sends as the letter with the Alt shift state), a character
// alone only when `plain` allows it; in upper case (Cp437UpCase), 0 for a key that types none.
char TypedHotKey(const TEvent& event, bool plain);
// The PC key code of a plain typed character (CP437 byte): the scan code of its key where it
// has one (letters, digits, punctuation, space), else 0, in the high byte.
std::uint16_t KeyCodeOfChar(std::uint8_t c);

}  // namespace kalviron
