// SPDX-License-Identifier: MIT
#pragma once

// A real terminal for a program under test: a tmux server of our own (its own socket, so tests
// run side by side) with one 80x25 pane and no status bar, keys and mouse reports typed into it,
// and what it shows read back. Every wait polls the pane until its condition holds or a deadline
// passes, so no test depends on a fixed delay.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace kalviron {

namespace tmux_test {

// A program under test: its path, given to the test's target, was given and names a program.
inline void ExpectProgramThere(const std::string& path, const std::string& what) {
    ASSERT_FALSE(path.empty()) << "the " << what << "'s path was not given to the test";
    ASSERT_EQ(::access(path.c_str(), X_OK), 0) << path;
}

inline std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs a shell command; its standard output, and its exit status in `status`.
inline std::string Shell(const std::string& command, int* status = nullptr) {
    std::string out;
    FILE* p = ::popen(("(" + command + ") 2>/dev/null").c_str(), "r");
    if (p == nullptr) return out;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    const int rc = ::pclose(p);
    if (status != nullptr) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) {
        lines.push_back(text.substr(start, nl - start));
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

inline std::string TrimRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

inline std::string Repeat(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

// Panes stay after their command ended (remain-on-exit), so the state the terminal was left in
// can still be read.
class Tmux {
  public:
    explicit Tmux(const std::string& prefix = "kvtmux") {
        static int counter = 0;
        socket_ = prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    }
    ~Tmux() {
        Shell(Base() + " kill-server");
        if (!socketPath_.empty()) std::remove(socketPath_.c_str());  // tmux leaves it behind
    }
    Tmux(const Tmux&) = delete;
    Tmux& operator=(const Tmux&) = delete;

    static bool Available() {
        int status = -1;
        Shell("tmux -V", &status);
        return status == 0;
    }

    // The name of this server's socket: unique to the test process and the session.
    const std::string& Name() const { return socket_; }

    // `command` run by tmux in the pane, in `folder` (the current one if empty).
    bool Start(const std::string& command, const std::string& folder = "") {
        int status = -1;
        Shell(Base() + " start-server \\; set -g status off \\; set -g remain-on-exit on \\; " +
                  "new-session -d -x 80 -y 25 " +
                  (folder.empty() ? std::string() : "-c " + Quote(folder) + " ") + Quote(command),
              &status);
        socketPath_ = Format("#{socket_path}");
        return status == 0;
    }

    // `command` (a shell command line) run from a shell that stays: once it ended the shell
    // prints "EXIT=<status>", runs `afterwards` and sleeps. A pane whose process ended may lose
    // its last output, a pane whose shell still runs keeps it.
    bool StartInShell(const std::string& command, const std::string& folder = "",
                      const std::string& afterwards = "") {
        return Start(command + "; echo \"EXIT=$?\"; " +
                         (afterwards.empty() ? std::string() : afterwards + "; ") +
                         "exec sleep 3600",
                     folder);
    }
    // The exit status StartInShell's shell reported ("" while the command runs).
    std::string ExitStatus() {
        const std::string screen = Screen();
        const auto at = screen.find("EXIT=");
        if (at == std::string::npos) return "";
        return screen.substr(at + 5, screen.find('\n', at) - at - 5);
    }
    bool WaitExit() {
        return WaitUntil([&] { return !ExitStatus().empty(); });
    }

    std::string Screen() { return Shell(Base() + " capture-pane -p"); }
    // The screen with its colours and video modes as SGR sequences.
    std::string Colours() { return Shell(Base() + " capture-pane -p -e"); }
    // The screen with tmux's marks of the line-drawing set (SO before, SI after), colours left
    // out.
    std::string ScreenWithLineDrawing() {
        const std::string raw = Colours();
        std::string out;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '\033' && i + 1 < raw.size() && raw[i + 1] == '[') {
                i = raw.find('m', i);
                if (i == std::string::npos) break;
                continue;
            }
            out.push_back(raw[i]);
        }
        return out;
    }
    std::string Row(int y) {
        const auto lines = Lines(Screen());
        return y < static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(y)] : "";
    }
    std::string Format(const std::string& format) {
        std::string s = Shell(Base() + " display -p " + Quote(format));
        while (!s.empty() && s.back() == '\n') s.pop_back();
        return s;
    }
    // The pane's terminal modes: "<alternate screen> <mouse reporting> <cursor shown>", 0 or 1
    // each. A program that gave the terminal back leaves "0 0 1".
    std::string Modes() { return Format("#{alternate_on} #{mouse_any_flag} #{cursor_flag}"); }
    // Alternate screen and mouse reporting, as a running program has them: "1 1".
    std::string ProgramModes() { return Format("#{alternate_on} #{mouse_any_flag}"); }
    // The program in the pane sounded the bell (BEL) since the session started.
    bool BellRang() { return Format("#{window_bell_flag}") == "1"; }

    void Keys(const std::string& keys) { Shell(Base() + " send-keys " + keys); }
    void Literal(const std::string& text) { Shell(Base() + " send-keys -l " + Quote(text)); }
    // A left click on the cell (x, y), 0-based, as an SGR mouse report: press, then release.
    void Click(int x, int y) {
        Press(x, y);
        Literal("\033[<0;" + At(x, y) + "m");
    }
    // The left button pressed on the cell (x, y), and moved to another while held.
    void Press(int x, int y) { Literal("\033[<0;" + At(x, y) + "M"); }
    void MoveHeld(int x, int y) { Literal("\033[<32;" + At(x, y) + "M"); }
    // `text` pasted as a terminal pastes it: between ESC [ 200 ~ and ESC [ 201 ~ where the
    // program asked for bracketed paste, else as if typed; line feeds go as carriage returns.
    void Paste(const std::string& text) {
        Shell(Base() + " set-buffer -b kvpaste -- " + Quote(text) +
              " \\; paste-buffer -p -d -b kvpaste");
    }
    void Resize(int w, int h) {
        Shell(Base() + " resize-window -x " + std::to_string(w) + " -y " + std::to_string(h));
    }

    // Polls until `done` holds (true) or the time is up (false).
    bool WaitUntil(const std::function<bool()>& done, int ms = 10000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            if (done()) return true;
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    bool WaitFor(const std::string& text, int ms = 10000) {
        return WaitUntil([&] { return Screen().find(text) != std::string::npos; }, ms);
    }
    bool WaitGone(const std::string& text) {
        return WaitUntil([&] { return Screen().find(text) == std::string::npos; });
    }
    bool WaitForRow(int y, const std::string& text) {
        return WaitUntil([&] { return Row(y).find(text) != std::string::npos; });
    }
    bool WaitDead() {
        return WaitUntil([&] { return Format("#{pane_dead}") == "1"; });
    }

  private:
    std::string Base() const { return "tmux -L " + socket_ + " -f /dev/null"; }
    static std::string At(int x, int y) {
        return std::to_string(x + 1) + ";" + std::to_string(y + 1);
    }
    std::string socket_;
    std::string socketPath_;
};

// The terminal as a program must leave it: no alternate screen, no mouse reporting, a visible
// cursor.
inline void ExpectTerminalRestored(Tmux& t) {
    EXPECT_EQ(t.Modes(), "0 0 1") << "alternate screen, mouse reporting, cursor shown";
}

// The terminal as a running program has it: the alternate screen and mouse reporting on.
inline void ExpectProgramModes(Tmux& t) {
    EXPECT_EQ(t.ProgramModes(), "1 1") << "alternate screen and mouse reporting on";
}

}  // namespace tmux_test

}  // namespace kalviron
