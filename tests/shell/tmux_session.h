#pragma once

// A real terminal for the program: a tmux server of our own with one 80x25 pane, keys and mouse
// reports typed into it, and what it shows read back. Every wait polls the pane until its
// condition holds or a deadline passes, so no test depends on a fixed delay.

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace tmux_test {

inline std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs a shell command; its standard output, and its exit status in `status`.
inline std::string Shell(const std::string& command, int* status = nullptr) {
    std::string out;
    FILE* p = ::popen((command + " 2>/dev/null").c_str(), "r");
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

// The pane stays after its command ended, so the state the terminal was left in can be read.
class Tmux {
  public:
    Tmux() {
        static int counter = 0;
        socket_ = "kvprog-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    }
    ~Tmux() { Shell(Base() + " kill-server"); }
    Tmux(const Tmux&) = delete;
    Tmux& operator=(const Tmux&) = delete;

    static bool Available() {
        int status = -1;
        Shell("tmux -V", &status);
        return status == 0;
    }

    bool Start(const std::string& command, const std::string& folder) {
        int status = -1;
        Shell(Base() + " start-server \\; set -g status off \\; set -g remain-on-exit on \\; " +
                  "new-session -d -x 80 -y 25 -c " + Quote(folder) + " " + Quote(command),
              &status);
        return status == 0;
    }

    std::string Screen() { return Shell(Base() + " capture-pane -p"); }
    std::string Row(int y) {
        const auto lines = Lines(Screen());
        return y < static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(y)] : "";
    }
    std::string Format(const std::string& format) {
        std::string s = Shell(Base() + " display -p " + Quote(format));
        while (!s.empty() && s.back() == '\n') s.pop_back();
        return s;
    }
    void Keys(const std::string& keys) { Shell(Base() + " send-keys " + keys); }
    void Literal(const std::string& text) { Shell(Base() + " send-keys -l " + Quote(text)); }
    // A left click on the cell (x, y), 0-based, as an SGR mouse report: press, then release.
    void Click(int x, int y) {
        const std::string at = std::to_string(x + 1) + ";" + std::to_string(y + 1);
        Literal("\033[<0;" + at + "M\033[<0;" + at + "m");
    }

    bool WaitUntil(const std::function<bool()>& done, int ms = 10000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            if (done()) return true;
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    bool WaitFor(const std::string& text) {
        return WaitUntil([&] { return Screen().find(text) != std::string::npos; });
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
    std::string socket_;
};

}  // namespace tmux_test
