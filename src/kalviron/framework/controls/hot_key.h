// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "kalviron/framework/terminal/event.h"

namespace kalviron {

class TView;

// The hot key of a UTF-8 title such as "~R~ead" or "~Ö~ffnen": the character after the first
// "~" as the CP437 byte a typed key carries, in upper case (Cp437UpCase); 0 when the title has
// none or that character has no CP437 form.
char HotKey(std::string_view title);

// Whether the key event `event` types `hotKey` (as HotKey gives it; 0 never matches) for
// `view`: Alt with the letter or digit always (Alt+Ö too, which the terminal sends as the
// letter with the Alt shift state), the character alone (a letter in either case) only while
// the view's owner is in its post-process phase, that is once the focused view had its chance
// to take it. Buttons, labels and the items of clusters all answer their hot keys so.
bool IsHotKeyEvent(const TView& view, char hotKey, const TEvent& event);

}  // namespace kalviron
