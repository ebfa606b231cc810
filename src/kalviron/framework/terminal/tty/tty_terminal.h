// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "kalviron/framework/terminal/terminal.h"

namespace kalviron {

// The real terminal: the user's terminal (/dev/tty, so it works with stdin and stdout
// redirected), described by its terminfo entry (read once, through Terminfo: the only user of
// the curses library, and only of its terminfo part; no curses screen or window is made).
//
// Output: the tty modes are set and restored through TtyGuard; the alternate screen (where the
// terminal has one; the screen is cleared on leaving in any case, so no frame is left behind),
// line drawing and mouse reporting are turned on with the terminal's own strings; the cells go
// out through ScreenWriter: each Flush is one write of only the cells that differ from the
// previous frame. CP437 bytes are drawn as their Unicode characters on a UTF-8 locale, else from
// the terminal's line-drawing set (acsc) or as ASCII look-alikes, so a frame can never carry a
// control code. NO_COLOR (set, not empty) asks for the monochrome palette in video modes only.
//
// Input: one path. Curses never reads keys (keypad mode stays off): ReadEvent waits in poll()
// on the terminal and on a self-pipe that signal handlers write to, reads whatever bytes are
// there and hands them to KeyDecoder, which makes key codes, pastes and mouse reports of them
// (bracketed paste is turned on where the terminal's description has it, BE and BD);
// MouseTracker makes mouse events of the reports (held buttons, double clicks, evMouseAuto
// while a button is held).
// The wait has no time-out unless WaitEvent was given a deadline (the next timer), an Esc is
// pending (its delay: 100 ms, or ESCDELAY in ms; a value that is no such number is told on stderr
// and the default taken), a paste is (a second at least, then what came is the paste) or a mouse
// button is down (auto-repeat), so an idle program with no timer makes no system calls at all.
// A size change (SIGWINCH) wakes the wait; the new size is asked of the terminal, and ReadEvent
// answers cmScreenChanged. Wake() ends WaitEvent through an eventfd polled beside the tty.
//
// The terminal is given back (bracketed paste and mouse reporting off, cursor shown and its shape
// reset, the screen cleared and the alternate screen left, tty modes restored) by the
// destructor. TtyGuard gives it back whenever the process ends otherwise: SIGTERM, SIGHUP, SIGINT
// and SIGQUIT end input (ReadEvent answers false, so every modal loop ends and the program closes
// normally; a second such signal restores at once and ends the process); a fatal signal,
// std::terminate and every other signal whose default action ends the process restore at once
// and then take their course. Ctrl-Z suspends (the tty sends SIGTSTP; Ctrl-C and Ctrl-\ are
// keys): the terminal is given back, the process stops, and on `fg` the screen is taken again and
// repainted.
class TtyTerminal final : public Terminal {
  public:
    // Opens the user's terminal. nullptr, with a one-line reason in `error`, when there is no
    // terminal, TERM names none we can drive, or a terminal is already open.
    static std::unique_ptr<TtyTerminal> Open(std::string& error);
    ~TtyTerminal() override;
    TtyTerminal(const TtyTerminal&) = delete;
    TtyTerminal& operator=(const TtyTerminal&) = delete;

    TPoint Size() const override;
    int ColorMode() const override;
    void Flush(const TScreenBuffer& screen, const TCursorState& cursor) override;
    bool ReadEvent(TEvent& event, bool wait) override;
    TWaitResult WaitEvent(TEvent& event, std::optional<TClock::time_point> deadline) override;
    void Wake() override;  // through an eventfd the wait polls beside the tty
    void Beep() override;  // BEL, at once

  private:
    struct Impl;
    explicit TtyTerminal(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// The wait for the rest of an Esc sequence, in milliseconds, from ESCDELAY's value (nullptr:
// not set); the default where it is not a number from 0 to 10000.
int EscDelayFrom(const char* text);
// What the user is told, in one line on stderr before the screen is taken, about an ESCDELAY
// that is set, not empty and yet not a number from 0 to 10000; empty for every other value.
std::string EscDelayWarning(const char* text);

}  // namespace kalviron
