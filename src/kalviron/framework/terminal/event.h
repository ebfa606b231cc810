// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "kalviron/framework/terminal/t_point.h"

namespace kalviron {

// Event kinds (TEvent::What).
inline constexpr std::uint16_t evNothing = 0x0000;
inline constexpr std::uint16_t evMouseDown = 0x0001;
inline constexpr std::uint16_t evMouseUp = 0x0002;
inline constexpr std::uint16_t evMouseMove = 0x0004;
inline constexpr std::uint16_t evMouseAuto = 0x0008;
inline constexpr std::uint16_t evKeyDown = 0x0010;
// Text pasted into the terminal, as one event (TEvent::Paste). It goes where keys go: to the
// focused view, and to the views that take keys on the way; a view that takes no text leaves it.
inline constexpr std::uint16_t evPaste = 0x0020;
// The mouse wheel turned (TEvent::Mouse.Buttons: mbWheelUp or mbWheelDown), at Mouse.Where. It
// goes, as the other mouse events, to the view under the mouse, and only to one that asks for it.
inline constexpr std::uint16_t evMouseWheel = 0x0040;
inline constexpr std::uint16_t evCommand = 0x0100;
inline constexpr std::uint16_t evBroadcast = 0x0200;
inline constexpr std::uint16_t evMouse = 0x004F;
inline constexpr std::uint16_t evKeyboard = 0x0010;
inline constexpr std::uint16_t evMessage = 0xFF00;

// Mouse buttons (TEvent::Mouse.Buttons).
inline constexpr std::uint8_t mbLeftButton = 0x01;
inline constexpr std::uint8_t mbRightButton = 0x02;
inline constexpr std::uint8_t mbMiddleButton = 0x04;
// The wheel's direction (TEvent::Mouse.Buttons of evMouseWheel): towards the text's start or end.
inline constexpr std::uint8_t mbWheelUp = 0x08;
inline constexpr std::uint8_t mbWheelDown = 0x10;

// Shift states (TEvent::KeyDown.ShiftState and TEvent::Mouse.ShiftState).
inline constexpr std::uint8_t kbRightShift = 0x01;
inline constexpr std::uint8_t kbLeftShift = 0x02;
inline constexpr std::uint8_t kbShift = 0x03;
inline constexpr std::uint8_t kbCtrlShift = 0x04;
inline constexpr std::uint8_t kbAltShift = 0x08;

struct TEvent {
    std::uint16_t What = evNothing;

    struct MouseData {
        TPoint Where;                 // global (screen) coordinates as delivered
        std::uint8_t Buttons = 0;     // mb* bits held (for evMouseUp: the button released)
        bool Double = false;          // a double click (on evMouseDown)
        std::uint8_t ShiftState = 0;  // kb*Shift bits
    } Mouse;

    struct KeyDownData {
        std::uint16_t KeyCode = 0;    // scan code high byte, character low byte (kb* constants)
        std::uint8_t ShiftState = 0;  // kb*Shift bits, where the terminal reports them
        // The character typed, of any script, where the terminal's decoder made the key from
        // text (kbForeignChar carries it too); 0 for other keys and for keys made by code.
        char32_t Unicode = 0;
        std::uint8_t CharCode() const { return static_cast<std::uint8_t>(KeyCode & 0xFF); }
        std::uint8_t ScanCode() const { return static_cast<std::uint8_t>(KeyCode >> 8); }
    } KeyDown;

    struct MessageData {
        std::uint16_t Command = 0;
        void* InfoPtr = nullptr;    // the information field as a pointer ...
        std::int32_t InfoLong = 0;  // ... or as a number (InfoWord is its low 16 bits)
        std::uint16_t InfoWord() const { return static_cast<std::uint16_t>(InfoLong & 0xFFFF); }
    } Message;

    struct PasteData {
        std::string Text;         // code page 437; line ends and control characters left out
        bool Incomplete = false;  // some of it could not be carried (a character outside code
                                  // page 437, or more than any line holds): no line takes it
        std::string Utf8;         // the text as it came, in UTF-8, every line end as "\n"
        bool Utf8Cut = false;     // more came than Utf8 holds (kMaxPasteUtf8): it is not whole
    } Paste;

    static TEvent Key(std::uint16_t keyCode, std::uint8_t shiftState = 0) {
        TEvent e;
        e.What = evKeyDown;
        e.KeyDown = {.KeyCode = keyCode, .ShiftState = shiftState};
        return e;
    }
    static TEvent Command(std::uint16_t command, void* infoPtr = nullptr,
                          std::int32_t infoLong = 0) {
        TEvent e;
        e.What = evCommand;
        e.Message = {.Command = command, .InfoPtr = infoPtr, .InfoLong = infoLong};
        return e;
    }
    static TEvent Broadcast(std::uint16_t command, void* infoPtr = nullptr) {
        TEvent e = Command(command, infoPtr);
        e.What = evBroadcast;
        return e;
    }
    static TEvent Pasted(std::string cp437, bool incomplete = false) {
        TEvent e;
        e.What = evPaste;
        e.Paste.Text = std::move(cp437);
        e.Paste.Incomplete = incomplete;
        return e;
    }
    static TEvent MouseEvent(std::uint16_t what, TPoint where, std::uint8_t buttons = mbLeftButton,
                             bool isDouble = false) {
        TEvent e;
        e.What = what;
        e.Mouse = {.Where = where, .Buttons = buttons, .Double = isDouble, .ShiftState = 0};
        return e;
    }
};

}  // namespace kalviron
