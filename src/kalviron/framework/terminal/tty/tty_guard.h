// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace kalviron {

// What gives the user's terminal back however the process ends, for the tty terminal: the
// shell's tty modes and the program's, the self-pipe that wakes the terminal's wait, and the
// signal handlers.
//
// SIGTERM, SIGHUP, SIGINT and SIGQUIT ask for an end (kEnd; a second such signal restores at
// once, removes the temporary file being written, if any, and ends the process); a fatal signal,
// std::terminate and every other signal whose default action ends the process (SIGUSR1, SIGALRM,
// SIGPIPE where it is not ignored, the real-time ones, ...) restore at once from the handler, on an
// alternate signal stack, and then take their course. SIGWINCH, SIGTSTP and SIGCONT are left to the
// terminal (kResize, kStop, kContinue). A signal that was ignored before stays ignored. Every
// handler wakes the wait.
//
// The handlers share process-wide state, so there is one guard at a time (Claim).
class TtyGuard final {
  public:
    // What the handlers left for the terminal, as bits of TakePending().
    static constexpr int kResize = 1;
    static constexpr int kStop = 2;
    static constexpr int kContinue = 4;
    static constexpr int kEnd = 8;

    // Takes the process's one terminal: false when it is taken. Release gives it up.
    static bool Claim();
    static void Release();

    TtyGuard() = default;
    ~TtyGuard();  // Uninstall
    TtyGuard(const TtyGuard&) = delete;
    TtyGuard& operator=(const TtyGuard&) = delete;

    // Keeps the shell's modes of `tty` and makes the program's of them: raw bytes, no echo,
    // Ctrl-Z still suspends (Ctrl-C and Ctrl-\ are keys), and a line feed only moves the cursor
    // down. False when `tty` is not a terminal.
    bool ReadModes(int tty);
    // The line's output speed in bits per second, for the terminal's padding; 0 if unknown.
    int Baud() const;
    // The pipe the handlers write to; false, with errno set, when it cannot be made.
    bool MakeWakePipe();
    // Its end to wait on, and emptying it after a wake.
    int WakeFd() const { return wakeRead_; }
    void DrainWake() const;
    // Saves the signal actions there are and installs the handlers; `restore` is what a handler
    // writes to give the terminal back.
    void Install(std::string_view restore);
    // Puts back the signal actions from before Install and closes the pipe; once only.
    void Uninstall();

    // Program modes, then `enter` written: from now on a handler gives the terminal back.
    void Enter(std::string_view enter);
    // `leave` written, then the shell's modes.
    void Leave(std::string_view leave);
    // Stops the process as Ctrl-Z would without this program; returns once it is continued.
    void StopProcess();
    // What the handlers left since the last call.
    int TakePending();

  private:
    int tty_ = -1;
    int wakeRead_ = -1;
    bool installed_ = false;
};

}  // namespace kalviron
