// SPDX-License-Identifier: MIT
#pragma once

// What the screen writer's tests share: the strings of an xterm-like terminal.

#include <cstdint>
#include <string>

#include "kalviron/framework/terminal/cp437.h"
#include "kalviron/framework/terminal/screen_cell.h"
#include "kalviron/framework/terminal/tty/screen_writer.h"
#include "kalviron/framework/terminal/tty/terminal_colors.h"
#include "kalviron/framework/terminal/tty/terminal_profile.h"

namespace kalviron {

// The cell of a CP437 byte, as the views' CP437 operations make it.
inline TScreenCell Cp437Cell(std::uint8_t byte, std::uint8_t attr) {
    return {Cp437ToUnicode(byte), attr};
}

// The strings of an xterm-like terminal with sixteen colours.
inline TTermCaps XtermCaps() {
    TTermCaps c;
    c.MoveTo = [](int row, int col) {
        return "\033[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H";
    };
    c.Right = [](int n) { return "\033[" + std::to_string(n) + "C"; };
    c.Foreground = [](int color) {
        return "\033[" + std::to_string(color < 8 ? 30 + color : 90 + color - 8) + "m";
    };
    c.Background = [](int color) {
        return "\033[" + std::to_string(color < 8 ? 40 + color : 100 + color - 8) + "m";
    };
    c.CursorShape = [](int shape) { return "\033[" + std::to_string(shape) + " q"; };
    c.CursorShapeReset = "\033[0 q";
    c.Reset = "\033[m";
    c.Clear = "\033[H\033[2J";
    c.Bold = "\033[1m";
    c.Dim = "\033[2m";
    c.Reverse = "\033[7m";
    c.Underline = "\033[4m";
    c.AcsOn = "\033(0";
    c.AcsOff = "\033(B";
    c.CursorHidden = "\033[?25l";
    c.CursorNormal = "\033[?25h";
    c.CursorVisible = "\033[?12;25h";
    return c;
}

// The same terminal's relative moves: n cells each way, a column, one cell each way, carriage
// return.
inline TTermCaps WithRelativeMoves(TTermCaps c) {
    auto csi = [](const char* final) {
        return [final](int n) { return "\033[" + std::to_string(n) + final; };
    };
    c.Left = csi("D");
    c.Up = csi("A");
    c.Down = csi("B");
    c.Column = [](int col) { return "\033[" + std::to_string(col + 1) + "G"; };
    c.Right1 = "\033[C";
    c.Left1 = "\b";
    c.Up1 = "\033[A";
    c.Down1 = "\n";
    c.CarriageReturn = "\r";
    return c;
}

}  // namespace kalviron
