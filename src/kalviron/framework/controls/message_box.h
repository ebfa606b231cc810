// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "kalviron/framework/terminal/t_point.h"

namespace kalviron {

class TDialog;

// Message box styles (the title) ...
inline constexpr std::uint16_t mfWarning = 0x0000;
inline constexpr std::uint16_t mfError = 0x0001;
inline constexpr std::uint16_t mfInformation = 0x0002;
inline constexpr std::uint16_t mfConfirmation = 0x0003;
// ... and buttons, shown in this order.
inline constexpr std::uint16_t mfYesButton = 0x0100;
inline constexpr std::uint16_t mfNoButton = 0x0200;
inline constexpr std::uint16_t mfOKButton = 0x0400;
inline constexpr std::uint16_t mfCancelButton = 0x0800;
inline constexpr std::uint16_t mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton;
inline constexpr std::uint16_t mfOKCancel = mfOKButton | mfCancelButton;

// Shows `msg` (UTF-8, utf8_text.h) in a modal box centred on the desktop and returns the command
// of the button chosen (cmYes, cmNo, cmOK, cmCancel), each taking its letter (Y, N, K, C); Esc
// and the close icon give cmCancel. Each
// "%d" of the text takes the next parameter as a signed decimal number.
std::uint16_t MessageBox(std::string_view msg, std::initializer_list<std::int32_t> params,
                         std::uint16_t flags);
std::uint16_t MessageBox(std::string_view msg, std::uint16_t flags);

// The text with each "%d" replaced by the next parameter (signed decimal). A "%d" left without
// a parameter stays as it is; every other character, "%" included, is copied.
std::string FormatMessageText(std::string_view msg, std::span<const std::int32_t> params);

// The box MessageBox runs for an already formatted text (UTF-8), placed centred in an owner of size
// `area`: sized to the text (wrapped), titled by the style, with the buttons of `flags` in the
// order Yes, No, OK, Cancel, the first of them the default one and focused.
std::unique_ptr<TDialog> MakeMessageBox(std::string_view text, std::uint16_t flags, TPoint area);

// The seam for tests: while a handler is set, MessageBox calls it with the formatted text (UTF-8,
// as the program gave it) and the flags and returns its answer, and shows nothing. Returns the
// handler set before; an empty handler brings back the real box.
using MessageBoxHandler =
    std::function<std::uint16_t(std::string_view formattedText, std::uint16_t flags)>;
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

}  // namespace kalviron
