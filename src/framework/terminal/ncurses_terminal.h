#pragma once

#include <memory>
#include <string>

#include "framework/terminal/terminal.h"

// The real terminal: the user's terminal (/dev/tty, so it works with stdin and stdout
// redirected), set up through ncurses. This is the only part of the program that uses curses.
//
// Output: curses sets the terminal up (terminfo, tty modes, alternate screen) and gives it
// back; the cells themselves go out through ScreenWriter, built from the terminal's terminfo
// strings: each Flush is one write of only the cells that differ from the previous frame.
// CP437 bytes are drawn as their Unicode characters on a UTF-8 locale, else as line-drawing
// (ACS) or ASCII look-alikes, so a frame can never carry a control code.
//
// Input: one path. Curses never reads keys (keypad mode stays off): ReadEvent waits in poll()
// on the terminal and on a self-pipe that signal handlers write to, reads whatever bytes are
// there and hands them to KeyDecoder, which makes key codes and mouse reports of them;
// MouseTracker makes mouse events of the reports (held buttons, double clicks, evMouseAuto
// while a button is held).
// The wait has no time-out unless an Esc is pending (its delay: 25 ms, or ESCDELAY) or a mouse
// button is down (auto-repeat), so an idle program makes no system calls at all. A size change
// (SIGWINCH) wakes the wait; curses then reports it as KEY_RESIZE with its new size, and
// ReadEvent answers cmScreenChanged.
//
// The terminal is given back (mouse reporting off, cursor shown and its shape reset, alternate
// screen left, tty modes restored) by the destructor; SIGTERM, SIGHUP, SIGINT and SIGQUIT end
// input (ReadEvent answers false, so every modal loop ends and the program closes normally; a
// second such signal restores at once and ends the process); a fatal signal or std::terminate
// restores at once from the handler, on an alternate signal stack. Ctrl-Z suspends (the tty
// sends SIGTSTP; Ctrl-C and Ctrl-\ are keys): the terminal is given back, the process stops,
// and on `fg` the screen is taken again and repainted.
class NcursesTerminal final : public Terminal {
  public:
    // Opens the user's terminal. nullptr, with a one-line reason in `error`, when there is no
    // terminal, TERM names none we can drive, or a terminal is already open.
    static std::unique_ptr<NcursesTerminal> Open(std::string& error);
    ~NcursesTerminal() override;
    NcursesTerminal(const NcursesTerminal&) = delete;
    NcursesTerminal& operator=(const NcursesTerminal&) = delete;

    TPoint Size() const override;
    int ColorMode() const override;
    void Flush(const TScreenBuffer& screen, const TCursorState& cursor) override;
    bool ReadEvent(TEvent& event, bool wait) override;

  private:
    struct Impl;
    explicit NcursesTerminal(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};
