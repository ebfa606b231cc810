// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "kalviron/framework/terminal/tty/key_decoder.h"

namespace kalviron {

// What the parts of the sequences a terminal sends mean as PC keys and mouse reports: the tables
// KeyDecoder reads them by, apart from its states. Not an interface of the framework.

namespace key_sequence_detail {

// A key press of `code` with `shift` held.
TDecodedInput KeyInput(std::uint16_t code, std::uint8_t shift = 0);
// A typed character's key code: the scan code of its key over the character.
std::uint16_t CharKey(std::uint8_t c);

// The shift state of xterm's modifier parameter: 1 + (Shift 1 | Alt 2 | Ctrl 4 | Meta 8).
std::uint8_t ShiftOfModifier(int modifier);

// An editing key: its PC codes plain and with Shift, Ctrl or Alt.
struct NamedKey {
    std::uint16_t Plain, Shift, Ctrl, Alt;
};
// The key's press with `shift` held: Ctrl wins over Alt, Alt over Shift; a modifier with no code
// of its own keeps the plain code and shows in ShiftState.
TDecodedInput Named(const NamedKey& k, std::uint8_t shift);
// The key of ESC [ n ~ (also with rxvt's $, ^ and @ finals); nullptr for none.
const NamedKey* TildeNamed(int n);
// The key of the final of ESC [ A ... ESC [ F and ESC O A ...; nullptr for none.
const NamedKey* CursorNamed(std::uint8_t final);
// The arrow of rxvt's finals a to d (up, down, right, left).
const NamedKey& RxvtArrow(std::uint8_t final);

// F1 to F12 (`n` 1 to 12) with `shift` held.
TDecodedInput FunctionKey(int n, std::uint8_t shift);
// The function key 1 to 12 of ESC [ n ~; 0 for none.
int TildeFunction(int n);

// The parameters of a CSI or SS3 sequence: an optional private marker (< = > ?) and up to four
// numbers separated by ';' (-1 where one is left empty).
struct Params {
    char Marker = 0;
    int Count = 0;
    std::array<int, 4> Value{-1, -1, -1, -1};
    bool Odd = false;  // anything else: intermediates, sub-parameters, more numbers

    int Get(int i, int fallback) const {
        return i < Count && Value[static_cast<std::size_t>(i)] >= 0
                   ? Value[static_cast<std::size_t>(i)]
                   : fallback;
    }
};
Params ParseParams(std::string_view text);

// xterm's mouse button byte `b` (0/1/2 left/middle/right, 3 release in the old form, +4 Shift,
// +8 Alt, +16 Ctrl, +32 motion, +64 wheel) at the one-based cell `x`, `y`, as a report in `d`;
// false for a report of no button of ours.
bool MouseInput(int b, int x, int y, bool release, TDecodedInput& d);

}  // namespace key_sequence_detail

}  // namespace kalviron
