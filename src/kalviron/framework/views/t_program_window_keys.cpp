// SPDX-License-Identifier: MIT
// TProgram: the keys that arrange windows, for every program without a word of its own.

#include <array>
#include <cstdint>
#include <utility>

#include "kalviron/framework/terminal/keys.h"
#include "kalviron/framework/views/t_program.h"

namespace kalviron {

namespace {

constexpr std::array<std::pair<std::uint16_t, std::uint16_t>, 5> kWindowKeys{{
    {kbF5, cmZoom},
    {kbCtrlF5, cmResize},
    {kbF6, cmNext},
    {kbShiftF6, cmPrev},
    {kbAltF3, cmClose},
}};

}  // namespace

// After the views: a view (or the status line) that has a use for one of these keys keeps it.
void TProgram::HandleWindowKey(TEvent& event) {
    for (const auto& [key, command] : kWindowKeys) {
        if (event.KeyDown.KeyCode != key) continue;
        if (!CommandEnabled(command)) return;  // as a menu's item would not send it
        TEvent asCommand = TEvent::Command(command);
        HandleEvent(asCommand);  // a program's own HandleEvent may want it too
        if (asCommand.What == evNothing) ClearEvent(event);
        return;
    }
}

}  // namespace kalviron
