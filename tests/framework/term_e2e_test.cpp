// The demo program on a real terminal: tmux gives it a pseudo-terminal of 80x25, types keys and
// mouse reports into it and shows what it drew.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

#ifdef KALVIRON_DEMO
const std::string kDemo = KALVIRON_DEMO;
#else
const std::string kDemo;
#endif

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs a shell command; its standard output, and its exit status in `status`.
std::string Shell(const std::string& command, int* status = nullptr) {
    std::string out;
    FILE* p = popen(("(" + command + ") 2>/dev/null").c_str(), "r");
    if (p == nullptr) return out;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    const int rc = pclose(p);
    if (status != nullptr) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) {
        lines.push_back(text.substr(start, nl - start));
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// One tmux server of our own, with one 80x25 window and no status bar.
class Tmux {
  public:
    Tmux() {
        static int counter = 0;
        socket_ = "kvterm-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
        pidFile_ = testing::TempDir() + socket_ + ".pid";
    }
    ~Tmux() {
        Shell(Base() + " kill-server");
        if (!socketPath_.empty()) std::remove(socketPath_.c_str());  // tmux leaves it behind
        std::remove(pidFile_.c_str());
    }

    static bool Available() {
        int status = -1;
        Shell("tmux -V", &status);
        return status == 0;
    }

    bool Start(const std::string& command) {
        int status = -1;
        Shell(Base() + " start-server \\; set -g status off \\; new-session -d -x 80 -y 25 " +
                  Quote(command),
              &status);
        socketPath_ = Format("#{socket_path}");
        return status == 0;
    }

    // The demo in the pane, started from a shell that stays: the shell notes the demo's process
    // id and, once the demo ended, prints "EXIT=<status>" and keeps the pane open, so the state
    // the demo left the terminal in can be read. (The demo runs in the background of a shell
    // without job control, so it is in the foreground all the same, with stdin from /dev/null:
    // it draws on and reads from /dev/tty.)
    bool StartDemo(const std::string& env = "") {
        return Start("env LANG=C.UTF-8 LC_ALL= " + env + " " + Quote(kDemo) + " & echo $! >" +
                     Quote(pidFile_) + "; wait $!; echo \"EXIT=$?\"; exec sleep 3600");
    }
    std::string DemoPid() {
        std::string pid;
        WaitUntil([&] { return !(pid = Shell("cat " + Quote(pidFile_))).empty(); });
        while (!pid.empty() && pid.back() == '\n') pid.pop_back();
        return pid;
    }
    // The demo's exit status as its shell reported it ("" while it runs).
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
    std::string Colours() { return Shell(Base() + " capture-pane -p -e"); }
    // The screen with tmux's marks of the line-drawing set (SO before, SI after), colours left
    // out.
    std::string ScreenWithLineDrawing() {
        const std::string raw = Shell(Base() + " capture-pane -p -e");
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
    void Keys(const std::string& keys) { Shell(Base() + " send-keys " + keys); }
    void Literal(const std::string& text) { Shell(Base() + " send-keys -l " + Quote(text)); }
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

  private:
    std::string Base() const { return "tmux -L " + socket_ + " -f /dev/null"; }
    std::string socket_;
    std::string socketPath_;
    std::string pidFile_;
};

std::string Repeat(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

class TermEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!Tmux::Available()) GTEST_SKIP() << "tmux cannot run here";
        ASSERT_FALSE(kDemo.empty()) << "the demo program's path was not given to the test";
        ASSERT_EQ(access(kDemo.c_str(), X_OK), 0) << kDemo;
    }

    // The demo's first frame: the dialog in the middle of the desktop, the status line below.
    void ExpectFirstFrame(Tmux& t, const std::string& counter = "Pressed 0 times") {
        ASSERT_TRUE(t.WaitFor(counter)) << t.Screen();
        const auto rows = Lines(t.Screen());
        ASSERT_EQ(rows.size(), 25u) << t.Screen();
        const std::string pattern = Repeat("░", 11);
        EXPECT_EQ(rows[1].substr(0, pattern.size()), pattern) << "desktop pattern";
        EXPECT_NE(rows[3].find("Framework demo"), std::string::npos) << "dialog title";
        EXPECT_NE(rows[5].find("Welcome to the terminal demo."), std::string::npos);
        EXPECT_NE(rows[9].find("Characters: ╔═╗ ░▒▓█ ☺☻♥♦ éüßµ½ ↑↓→←"), std::string::npos)
            << "CP437 bytes drawn as their characters:\n"
            << rows[9];
        EXPECT_NE(rows[12].find("Presses:"), std::string::npos);
        EXPECT_NE(rows[16].find("Count"), std::string::npos);
        EXPECT_NE(rows[16].find("Cancel"), std::string::npos);
        EXPECT_NE(rows[24].find("Esc Close"), std::string::npos) << "status line on the last row";
        EXPECT_EQ(t.Format("#{alternate_on} #{mouse_any_flag}"), "1 1")
            << "alternate screen and mouse reporting on";
    }

    // After the program ended: no alternate screen, no mouse reporting, a visible cursor.
    void ExpectTerminalGivenBack(Tmux& t, const std::string& exitStatus) {
        ASSERT_TRUE(t.WaitExit()) << t.Screen();
        EXPECT_EQ(t.ExitStatus(), exitStatus);
        EXPECT_EQ(t.Format("#{alternate_on} #{mouse_any_flag} #{cursor_flag}"), "0 0 1");
        EXPECT_EQ(t.Screen().find("Framework demo"), std::string::npos) << "alternate screen left";
    }
};

TEST_F(TermEndToEnd, FirstFrameKeysMouseResizeAndExit) {
    Tmux t;
    ASSERT_TRUE(t.StartDemo());
    ExpectFirstFrame(t);

    t.Keys("M-c");  // the Count button's hot key, sent as Esc c
    ASSERT_TRUE(t.WaitFor("Pressed 1 time ")) << t.Screen();

    // A click on the Count button (dialog at 11,2 on the desktop, which starts on row 1; the
    // button at 3,13 in the dialog), as an SGR report: press, then release.
    t.Literal("\033[<0;19;17M\033[<0;19;17m");
    ASSERT_TRUE(t.WaitFor("Pressed 2 times")) << t.Screen();

    t.Keys("M-h");
    ASSERT_TRUE(t.WaitFor("Hello from the framework.")) << t.Screen();
    t.Keys("Enter");
    ASSERT_TRUE(t.WaitGone("Hello from the framework.")) << t.Screen();

    // Larger: the status line follows the bottom, the dialog stays where it was.
    t.Resize(100, 30);
    ASSERT_TRUE(t.WaitForRow(29, "Esc Close")) << t.Screen();
    EXPECT_NE(t.Row(3).find("Framework demo"), std::string::npos) << t.Screen();
    EXPECT_EQ(t.Row(1), Repeat("░", 100)) << "the desktop fills the width";
    // Smaller than the dialog: the status line still on the last row.
    t.Resize(40, 12);
    ASSERT_TRUE(t.WaitForRow(11, "Esc Close")) << t.Screen();
    t.Resize(80, 25);
    ExpectFirstFrame(t, "Pressed 2 times");

    // Tab twice: Count → Hello → OK; Enter presses the focused button.
    t.Keys("Tab");
    t.Keys("Tab");
    t.Keys("Enter");
    ExpectTerminalGivenBack(t, "0");
    EXPECT_NE(t.Screen().find("kalviron-demo: closed with OK"), std::string::npos) << t.Screen();
}

TEST_F(TermEndToEnd, TinySizesBreakNothing) {
    Tmux t;
    ASSERT_TRUE(t.StartDemo());
    ExpectFirstFrame(t);
    for (int n = 1; n <= 3; ++n) {
        t.Resize(n, n);
        ASSERT_TRUE(t.WaitUntil([&] { return t.Format("#{pane_width}") == std::to_string(n); }));
    }
    t.Resize(80, 25);
    ExpectFirstFrame(t);
    t.Keys("M-c");
    ASSERT_TRUE(t.WaitFor("Pressed 1 time ")) << "still answering:\n" << t.Screen();
    t.Keys("Escape");
    ExpectTerminalGivenBack(t, "0");
}

// Not a UTF-8 locale: lines and shades come from the terminal's line-drawing set, the rest is
// ASCII; nothing is sent that the terminal would take for something else.
TEST_F(TermEndToEnd, WithoutUnicodeLinesComeFromTheLineDrawingSet) {
    Tmux t;
    ASSERT_TRUE(t.StartDemo("LANG=C"));
    ASSERT_TRUE(t.WaitFor("Pressed 0 times")) << t.Screen();
    const std::string screen = t.ScreenWithLineDrawing();
    const auto rows = Lines(screen);
    ASSERT_EQ(rows.size(), 25u) << screen;
    EXPECT_NE(rows[3].find("lq\017[#]\016qqq"), std::string::npos)
        << "the frame's corner and lines, the close icon in ASCII:\n"
        << rows[3];
    EXPECT_NE(rows[3].find("Framework demo"), std::string::npos);
    EXPECT_NE(rows[9].find("Characters: \016lqk\017 \016aaa0\017 oo*\016`\017 euBu% \016-.+,"),
              std::string::npos)
        << rows[9];
    for (const char c : screen) {
        EXPECT_LT(static_cast<unsigned char>(c), 0x80) << "ASCII only";
    }
    t.Keys("M-c");
    ASSERT_TRUE(t.WaitFor("Pressed 1 time ")) << t.Screen();
    t.Keys("Escape");
    ExpectTerminalGivenBack(t, "0");
}

// A terminal without colours: the program draws all the same, in video modes only.
TEST_F(TermEndToEnd, TerminalWithoutColours) {
    Tmux t;
    ASSERT_TRUE(t.StartDemo("TERM=xterm-mono"));
    ExpectFirstFrame(t);
    const std::string raw = t.Colours();
    for (const char* base : {"\033[3", "\033[4", "\033[9", "\033[10"}) {
        for (char d = '0'; d <= '7'; ++d) {
            EXPECT_EQ(raw.find(std::string(base) + d + "m"), std::string::npos)
                << "a colour was sent: " << base + 1 << d;
        }
    }
    EXPECT_NE(raw.find("\033[7m"), std::string::npos) << "reverse video for the light parts";
    t.Keys("Escape");
    ExpectTerminalGivenBack(t, "0");
}

TEST_F(TermEndToEnd, EscClosesAndTheScreenIsGivenBack) {
    Tmux t;
    ASSERT_TRUE(t.StartDemo());
    ExpectFirstFrame(t);
    t.Keys("Escape");
    ExpectTerminalGivenBack(t, "0");
    EXPECT_NE(t.Screen().find("closed with Cancel"), std::string::npos) << t.Screen();
}

TEST_F(TermEndToEnd, SigtermEndsTheProgramNormally) {
    Tmux t;
    ASSERT_TRUE(t.StartDemo());
    ExpectFirstFrame(t);
    const std::string pid = t.DemoPid();
    ASSERT_FALSE(pid.empty());
    Shell("kill -TERM " + pid);
    ExpectTerminalGivenBack(t, "0");  // the modal loop ended, the program closed normally
    EXPECT_NE(t.Screen().find("closed with Cancel"), std::string::npos) << t.Screen();
}

TEST_F(TermEndToEnd, FatalSignalsGiveTheTerminalBack) {
    struct Case {
        const char* Signal;
        const char* Status;  // 128 + the signal: the process died of it
    };
    for (const Case& c : {Case{"SEGV", "139"}, Case{"ABRT", "134"}, Case{"BUS", "135"}}) {
        SCOPED_TRACE(c.Signal);
        Tmux t;
        ASSERT_TRUE(t.StartDemo());
        ExpectFirstFrame(t);
        Shell(std::string("kill -") + c.Signal + " " + t.DemoPid());
        // A fault goes on to the handler there was before (the sanitizer's report ends with 1).
        const bool fault = std::string(c.Signal) != "ABRT";
        ExpectTerminalGivenBack(t, kSanitized && fault ? "1" : c.Status);
    }
}

TEST_F(TermEndToEnd, CtrlZSuspendsAndFgRepaints) {
    Tmux t;
    ASSERT_TRUE(
        t.Start("exec env -i TERM=\"$TERM\" PATH=/usr/bin:/bin HOME=/tmp LANG=C.UTF-8 PS1='$ ' "
                "bash --norc --noprofile -i"));
    ASSERT_TRUE(t.WaitFor("$"));
    t.Literal(Quote(kDemo));
    t.Keys("Enter");
    ExpectFirstFrame(t);
    t.Keys("M-c");
    ASSERT_TRUE(t.WaitFor("Pressed 1 time "));

    t.Keys("C-z");
    ASSERT_TRUE(t.WaitFor("Stopped")) << t.Screen();
    EXPECT_EQ(t.Format("#{alternate_on} #{mouse_any_flag} #{cursor_flag}"), "0 0 1");

    t.Literal("fg");
    t.Keys("Enter");
    ASSERT_TRUE(t.WaitFor("Pressed 1 time ")) << "repainted after fg:\n" << t.Screen();
    EXPECT_EQ(t.Format("#{alternate_on} #{mouse_any_flag}"), "1 1");
    t.Keys("M-c");
    ASSERT_TRUE(t.WaitFor("Pressed 2 times")) << "keys work again:\n" << t.Screen();
    t.Keys("Escape");
    ASSERT_TRUE(t.WaitFor("closed with Cancel")) << t.Screen();
    EXPECT_EQ(t.Format("#{alternate_on} #{mouse_any_flag} #{cursor_flag}"), "0 0 1");
}

TEST_F(TermEndToEnd, UnknownTerminalTypeIsOneLineAndExitCodeZero) {
    Tmux t;
    ASSERT_TRUE(t.StartDemo("TERM=no-such-terminal"));
    ASSERT_TRUE(t.WaitExit()) << t.Screen();
    EXPECT_EQ(t.ExitStatus(), "0");
    EXPECT_NE(t.Screen().find("kalviron-demo: no terminal to draw on (unknown terminal type "
                              "\"no-such-terminal\")"),
              std::string::npos)
        << t.Screen();
}

// Without a controlling terminal (a new session, everything redirected) there is nothing to
// draw on: one line on stderr, exit code 0. No tmux needed.
TEST(TermNoTerminal, OneLineOnStderrAndExitCodeZero) {
    ASSERT_FALSE(kDemo.empty());
    const std::string err = testing::TempDir() + "kvterm-notty-" + std::to_string(getpid());
    int status = -1;
    const std::string out =
        Shell("setsid -w " + Quote(kDemo) + " </dev/null 2>" + Quote(err), &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, "");
    const std::string message = Shell("cat " + Quote(err));
    std::remove(err.c_str());
    EXPECT_EQ(message.rfind("kalviron-demo: no terminal to draw on (/dev/tty: ", 0), 0u) << message;
    EXPECT_EQ(Lines(message).size(), 1u) << message;
}

}  // namespace
