// SPDX-License-Identifier: MIT
// Random sessions of the program as users might have them: `kalviron -x` in tmux at 80x25, each
// run a stream of keys, typed text, clicks, presses without a release (and moves while held),
// pastes, resizes and pauses drawn from its seed, then Esc until the program ends. Every run
// must end with exit code 0 and the terminal given back: no alternate screen, no mouse
// reporting, the cursor shown, the tty's modes as before, bracketed paste off (a paste reaches
// the shell as plain text) and nothing of the dialog left on the screen.
//
//   random_sessions [--runs N] [--seed S] [--actions M]
//
// Run i has the seed S + i (S is drawn when not given, and printed first); a failed run prints
// its seed, the command that repeats it alone, why it failed, the screen and its actions. The
// last line is "N passed, M failed"; the exit code is 0 when none failed, 77 without tmux.

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/temp_folder.h"
#include "support/tmux_session.h"

namespace kalviron {

namespace {

using namespace tmux_test;

// The keys a user presses. Ctrl-Z is left out: without job control in the pane's shell nothing
// would continue the stopped program.
constexpr const char* kKeys[] = {
    "Tab",   "BTab",  "Up",     "Down", "Left", "Right", "Home", "End",   "PPage", "NPage",
    "Space", "Enter", "BSpace", "DC",   "IC",   "F1",    "F2",   "F10",   "C-y",   "C-c",
    "M-r",   "M-w",   "M-n",    "M-c",  "M-k",  "M-f",   "M-b",  "M-1",   "M-2",   "M-3",
    "M-4",   "M-s",   "M-p",    "M-o",  "M-a",  "1",     "0",    "Escape"};
// What is typed or pasted, a piece at a time: CP437 letters and signs, blanks, line ends, tabs,
// and characters code page 437 has no place for.
constexpr const char* kPieces[] = {
    "a",      "Z",         "0",  "f",      "7",      ".",      "/",      "-",      " ",
    "\n",     "\t",        "\r", "\u00E9", "\u00BD", "\u2591", "\u20AC", "\u65E5", "KALVIRON.REG",
    "0A0000", "\U0001F600"};
constexpr struct {
    int Width, Height;
} kSizes[] = {{80, 25}, {100, 30}, {60, 20}, {120, 40}, {79, 24}, {40, 12}, {132, 50}, {81, 26}};

// The Quit button and the close icon where the dialog opens: a click there would end the run
// before its actions are done.
bool EndsTheDialog(int x, int y) {
    const bool quit = x >= 57 && x <= 67 && y >= 18 && y <= 19;
    const bool closeIcon = x >= 9 && x <= 11 && y == 4;
    return quit || closeIcon;
}

// Draws from one seed the same on every machine: the generator is fixed by the standard, and
// only its raw numbers are used.
class Draw {
  public:
    explicit Draw(std::uint32_t seed) : engine_(seed) {}
    int Below(int n) { return static_cast<int>(engine_() % static_cast<std::uint32_t>(n)); }
    bool Chance(int percent) { return Below(100) < percent; }

  private:
    std::mt19937 engine_;
};

std::string Visible(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            out += c;
        }
    }
    return out;
}

class Session {
  public:
    Session(std::uint32_t seed, int actions) : draw_(seed), actions_(actions) {}

    // Empty when the run passed, else why it failed.
    std::string Run() {
        if (!Start()) return "the program did not start:\n" + t_.Screen();
        for (int i = 0; i < actions_; ++i) {
            if (!t_.ExitStatus().empty()) {
                endedEarly_ = true;  // an Esc, or Enter or Space on Quit, among the actions
                break;
            }
            OneAction();
        }
        return Finish();
    }
    const std::vector<std::string>& Log() const { return log_; }
    std::string Screen() { return t_.Screen(); }
    bool EndedEarly() const { return endedEarly_; }

  private:
    bool Start() {
        const std::string command =
            "stty -g > " + Quote(chip_ / "stty.before") +
            "; env LANG=C.UTF-8 LC_ALL= " + "KALVIRON_CPU_STATE=" + Quote(chip_ / "state") + " " +
            Quote(KALVIRON_BINARY) + " -x";
        // Afterwards the shell reads lines until the paste of Finish; a Ctrl-C that reached it
        // after the program ended ends nothing.
        const std::string afterwards =
            "trap '' INT; stty -g > " + Quote(chip_ / "stty.after") +
            "; while IFS= read -r -t 30 line; do case $line in *plain*) break;; esac; done; " +
            "printf 'READ=%q\\n' \"$line\"";
        return t_.StartInShell(command, work_.Path(), afterwards) &&
               t_.WaitFor("Edit Cache Configuration Registers", 20000);
    }

    void Note(std::string what) { log_.push_back(std::move(what)); }

    std::string Text(int pieces) {
        std::string text;
        for (int i = 0; i < pieces; ++i) {
            text += kPieces[draw_.Below(static_cast<int>(std::size(kPieces)))];
        }
        return text;
    }

    void OneAction() {
        const int kind = draw_.Below(100);
        if (kind < 40) {
            const char* key = kKeys[draw_.Below(static_cast<int>(std::size(kKeys)))];
            Note(std::string("key ") + key);
            t_.Keys(key);
            // An Esc is known only after the Esc delay: wait for it, so that nothing is sent to
            // the shell after an Esc that ended the program.
            if (std::string_view(key) == "Escape") {
                std::this_thread::sleep_for(std::chrono::milliseconds(250));
            }
        } else if (kind < 52) {
            const std::string text = Text(1 + draw_.Below(6));
            Note("type '" + Visible(text) + "'");
            t_.Literal(text);
        } else if (kind < 64) {
            const auto [x, y] = Cell();
            if (EndsTheDialog(x, y)) return;
            Note("click " + std::to_string(x) + "," + std::to_string(y));
            t_.Click(x, y);
        } else if (kind < 74) {
            const auto [x, y] = Cell();
            if (EndsTheDialog(x, y)) return;
            Note("press " + std::to_string(x) + "," + std::to_string(y));
            t_.Press(x, y);
            for (int moves = draw_.Below(4); moves > 0; --moves) {
                const auto [mx, my] = Cell();
                Note("move " + std::to_string(mx) + "," + std::to_string(my));
                t_.MoveHeld(mx, my);
            }
        } else if (kind < 86) {
            // Mostly short, now and then longer than the 40 characters of a file name.
            const std::string text =
                Text(draw_.Chance(25) ? 20 + draw_.Below(40) : 1 + draw_.Below(8));
            Note("paste '" + Visible(text) + "'");
            t_.Paste(text);
        } else if (kind < 94) {
            const auto& size = kSizes[draw_.Below(static_cast<int>(std::size(kSizes)))];
            width_ = size.Width;
            height_ = size.Height;
            Note("resize " + std::to_string(width_) + "x" + std::to_string(height_));
            t_.Resize(width_, height_);
        } else {
            const int ms = draw_.Below(300);
            Note("pause " + std::to_string(ms) + " ms");
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        }
    }

    std::pair<int, int> Cell() { return {draw_.Below(width_), draw_.Below(height_)}; }

    // Esc until the program has ended (a message box, the file-name dialog, help and a drag each
    // take one), then everything the terminal must be left as.
    std::string Finish() {
        for (int i = 0; i < 12 && t_.ExitStatus().empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            Note("end: Escape");
            t_.Keys("Escape");
            t_.WaitUntil([&] { return !t_.ExitStatus().empty(); }, 2000);
        }
        if (t_.ExitStatus().empty()) return "still running after 12 Esc";
        if (t_.ExitStatus() != "0") return "exit code " + t_.ExitStatus();
        if (!t_.WaitUntil([&] { return !ReadFile(chip_ / "stty.after").empty(); })) {
            return "the shell did not go on after the program";
        }
        if (ReadFile(chip_ / "stty.after") != ReadFile(chip_ / "stty.before")) {
            return "the tty's modes differ from before the program";
        }
        if (t_.Modes() != "0 0 1") {
            return "alternate screen, mouse reporting, cursor shown: " + t_.Modes() +
                   " (0 0 1 expected)";
        }
        // A paste comes to the shell as plain text; what else reached it after the program is
        // echoed before it, and below the line the shell prints nothing may show.
        t_.Paste("plain\n");
        if (!t_.WaitFor("READ=")) return "the shell read no paste";
        const std::string screen = t_.Screen();
        if (screen.rfind("EXIT=0\n", 0) != 0)
            return "the shell's screen does not start with EXIT=0";
        // The shell's last line, however the terminal's width wrapped it.
        std::string read;
        for (const std::string& row : Lines(screen.substr(screen.find("READ=")))) {
            read += TrimRight(row);
        }
        if (read.find("200~") != std::string::npos) {
            return "bracketed paste is still on after the program";
        }
        if (!read.ends_with("plain") && !read.ends_with("plain'")) {
            return "the dialog left something on the shell's screen";
        }
        return "";
    }

    Draw draw_;
    int actions_;
    int width_ = 80;
    int height_ = 25;
    bool endedEarly_ = false;
    std::vector<std::string> log_;
    TempFolder work_;  // the program's current folder, where File Write puts its files
    TempFolder chip_;  // the simulated chip's state, the tty's modes
    Tmux t_{"kvrandom"};
};

bool ReadNumber(const char* text, unsigned long& value) {
    char* end = nullptr;
    value = std::strtoul(text, &end, 10);
    return end != text && *end == '\0';
}

}  // namespace

}  // namespace kalviron

using namespace kalviron;

int main(int argc, char** argv) {
    unsigned long runs = 10;
    unsigned long seed = std::random_device{}();
    unsigned long actions = 40;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        unsigned long* value = arg == "--runs"      ? &runs
                               : arg == "--seed"    ? &seed
                               : arg == "--actions" ? &actions
                                                    : nullptr;
        if (value == nullptr || i + 1 >= argc || !ReadNumber(argv[++i], *value)) {
            std::fprintf(stderr, "usage: random_sessions [--runs N] [--seed S] [--actions M]\n");
            return 2;
        }
    }
    if (!Tmux::Available()) {
        std::printf("random_sessions: tmux cannot run here\n");
        return 77;
    }
    if (::access(KALVIRON_BINARY, X_OK) != 0) {
        std::fprintf(stderr, "random_sessions: %s cannot be run\n", KALVIRON_BINARY);
        return 2;
    }
    std::printf("random_sessions: %lu runs of %lu actions from seed %lu\n", runs, actions, seed);
    std::fflush(stdout);
    unsigned long passed = 0, failed = 0, early = 0;
    for (unsigned long i = 0; i < runs; ++i) {
        const auto runSeed = static_cast<std::uint32_t>(seed + i);
        Session session(runSeed, static_cast<int>(actions));
        const std::string why = session.Run();
        if (session.EndedEarly()) ++early;
        if (why.empty()) {
            ++passed;
            continue;
        }
        ++failed;
        std::printf("FAILED: run %lu, seed %u: %s\n", i, runSeed, why.c_str());
        std::printf("  again alone: random_sessions --seed %u --runs 1 --actions %lu\n", runSeed,
                    actions);
        std::printf("  the screen:\n%s\n  the actions:\n", session.Screen().c_str());
        for (const std::string& action : session.Log()) std::printf("    %s\n", action.c_str());
        std::fflush(stdout);
    }
    std::printf("random_sessions: %lu of the runs ended before their last action\n", early);
    std::printf("%lu passed, %lu failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
