// SPDX-License-Identifier: MIT
// The demo program on a real terminal: tmux gives it a pseudo-terminal of 80x25, types keys and
// mouse reports into it and shows what it drew. Most tests take the demo's dialog of controls,
// opened from the workbench's menu, as their subject; Esc closes it and Alt+X then ends the
// program, which prints how the dialog closed.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "support/tmux_session.h"
#include "support/workbench_session.h"

namespace kalviron {

namespace {

using namespace tmux_test;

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

// A session that runs the demo and can tell its process id.
class DemoSession : public Tmux {
  public:
    DemoSession() : Tmux("kvterm"), pidFile_(testing::TempDir() + Name() + ".pid") {}
    ~DemoSession() { std::remove(pidFile_.c_str()); }
    DemoSession(const DemoSession&) = delete;
    DemoSession& operator=(const DemoSession&) = delete;

    // The demo in the pane, from a shell that stays and notes the demo's process id. (The demo
    // runs in the background of a shell without job control, so it is in the foreground all the
    // same, with stdin from /dev/null: it draws on and reads from /dev/tty.)
    // `afterwards` runs in the shell once the demo has ended.
    bool StartDemo(const std::string& env = "", const std::string& afterwards = "") {
        return StartInShell("env LANG=C.UTF-8 LC_ALL= " + env + " " + Quote(kDemo) +
                                " & echo $! >" + Quote(pidFile_) + "; wait $!",
                            "", afterwards);
    }
    // StartDemo, then the dialog of controls opened.
    bool StartControls(const std::string& env = "", const std::string& afterwards = "") {
        return StartDemo(env, afterwards) && OpenControls(*this);
    }
    std::string DemoPid() {
        std::string pid;
        WaitUntil([&] { return !(pid = Shell("cat " + Quote(pidFile_))).empty(); });
        while (!pid.empty() && pid.back() == '\n') pid.pop_back();
        return pid;
    }

  private:
    std::string pidFile_;
};

class TermEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!Tmux::Available()) GTEST_SKIP() << "tmux cannot run here";
        ASSERT_NO_FATAL_FAILURE(ExpectDemoThere());
    }

    // The dialog of controls' first frame: in the middle of the desktop, the status line below.
    void ExpectFirstFrame(DemoSession& t, const std::string& counter = "Pressed 0 times") {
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
        ExpectProgramModes(t);
    }

    // After the program ended: no alternate screen, no mouse reporting, a visible cursor.
    void ExpectTerminalGivenBack(DemoSession& t, const std::string& exitStatus) {
        ASSERT_TRUE(t.WaitExit()) << t.Screen();
        EXPECT_EQ(t.ExitStatus(), exitStatus);
        ExpectTerminalRestored(t);
        EXPECT_EQ(t.Screen().find("Framework demo"), std::string::npos) << "alternate screen left";
    }
};

TEST_F(TermEndToEnd, FirstFrameKeysMouseResizeAndExit) {
    DemoSession t;
    ASSERT_TRUE(t.StartControls());
    ExpectFirstFrame(t);

    t.Keys("M-c");  // the Count button's hot key, sent as Esc c
    ASSERT_TRUE(t.WaitFor("Pressed 1 time ")) << t.Screen();

    // A click on the Count button (dialog at 11,2 on the desktop, which starts on row 1; the
    // button at 3,13 in the dialog), as an SGR report: press, then release.
    t.Click(18, 16);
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
    ExitWorkbench(t);
    ExpectTerminalGivenBack(t, "0");
    EXPECT_NE(t.Screen().find("kalviron-demo: closed with OK"), std::string::npos) << t.Screen();
}

TEST_F(TermEndToEnd, TinySizesBreakNothing) {
    DemoSession t;
    ASSERT_TRUE(t.StartControls());
    ExpectFirstFrame(t);
    for (int n = 1; n <= 3; ++n) {
        t.Resize(n, n);
        ASSERT_TRUE(t.WaitUntil([&] { return t.Format("#{pane_width}") == std::to_string(n); }));
    }
    t.Resize(80, 25);
    ExpectFirstFrame(t);
    t.Keys("M-c");
    ASSERT_TRUE(t.WaitFor("Pressed 1 time ")) << "still answering:\n" << t.Screen();
    CloseControlsAndExit(t);
    ExpectTerminalGivenBack(t, "0");
}

// Not a UTF-8 locale: lines and shades come from the terminal's line-drawing set, the rest is
// ASCII; nothing is sent that the terminal would take for something else.
TEST_F(TermEndToEnd, WithoutUnicodeLinesComeFromTheLineDrawingSet) {
    DemoSession t;
    ASSERT_TRUE(t.StartControls("LANG=C"));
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
    CloseControlsAndExit(t);
    ExpectTerminalGivenBack(t, "0");
}

// A terminal without colours, or a user who asks for none (NO_COLOR, any value but empty): the
// program draws all the same, in video modes only.
TEST_F(TermEndToEnd, WithoutColoursInVideoModesOnly) {
    for (const char* env : {"TERM=xterm-mono", "TERM=xterm-256color NO_COLOR=1"}) {
        SCOPED_TRACE(env);
        DemoSession t;
        ASSERT_TRUE(t.StartControls(env));
        ExpectFirstFrame(t);
        const std::string raw = t.Colours();
        for (const char* base : {"\033[3", "\033[4", "\033[9", "\033[10"}) {
            for (char d = '0'; d <= '7'; ++d) {
                EXPECT_EQ(raw.find(std::string(base) + d + "m"), std::string::npos)
                    << "a colour was sent: " << base + 1 << d;
            }
        }
        EXPECT_NE(raw.find("\033[7m"), std::string::npos) << "reverse video for the light parts";
        CloseControlsAndExit(t);
        ExpectTerminalGivenBack(t, "0");
    }
}

// Terminals whose strings carry delays (vt100: `$<2>` and more): the delays are taken out, so
// the screen reads exactly as on a terminal without any (but for the time the clock shows).
TEST_F(TermEndToEnd, DelaysInTheTerminalsStringsAreNeverShown) {
    std::string reference;
    {
        DemoSession t;
        ASSERT_TRUE(t.StartControls("TERM=xterm-256color"));
        ExpectFirstFrame(t);
        reference = t.Screen();
    }
    for (const char* type : {"vt100", "vt102"}) {
        SCOPED_TRACE(type);
        DemoSession t;
        ASSERT_TRUE(t.StartControls(std::string("TERM=") + type));
        ASSERT_TRUE(t.WaitFor("Pressed 0 times")) << t.Screen();
        ASSERT_TRUE(t.WaitUntil([&] {
            return WithoutClock(t.Screen()) == WithoutClock(reference);
        })) << t.Screen();
        CloseControlsAndExit(t);
        ASSERT_TRUE(t.WaitExit()) << t.Screen();
        EXPECT_EQ(t.Screen().find("$<"), std::string::npos) << t.Screen();
    }
}

// A terminal whose line-drawing set is not in the locale's characters (ansi's is CP437 bytes,
// the C locale is ASCII): frames in ASCII, never the VT100 letters.
TEST_F(TermEndToEnd, LineDrawingSetTheLocaleCannotShowFallsBackToAscii) {
    DemoSession t;
    ASSERT_TRUE(t.StartControls("TERM=ansi LANG=C"));
    ASSERT_TRUE(t.WaitFor("Pressed 0 times")) << t.Screen();
    const auto rows = Lines(t.Screen());
    ASSERT_EQ(rows.size(), 25u) << t.Screen();
    EXPECT_EQ(rows[1].substr(0, 11), Repeat("#", 11)) << "desktop pattern";
    EXPECT_NE(rows[3].find("+=[#]="), std::string::npos) << rows[3];
    for (const char* letters : {"lqqk", "aaaa", "qqq", "mqq"}) {
        EXPECT_EQ(t.Screen().find(letters), std::string::npos) << letters << "\n" << t.Screen();
    }
    CloseControlsAndExit(t);
    ASSERT_TRUE(t.WaitExit()) << t.Screen();
}

// No alternate screen (linux has none): the last frame is cleared away on leaving, and the
// shell goes on from the top.
TEST_F(TermEndToEnd, WithoutAlternateScreenTheFrameIsClearedOnExit) {
    DemoSession t;
    ASSERT_TRUE(t.StartControls("TERM=linux"));
    ASSERT_TRUE(t.WaitFor("Pressed 0 times")) << t.Screen();
    CloseControlsAndExit(t);
    ASSERT_TRUE(t.WaitExit()) << t.Screen();
    const auto rows = Lines(t.Screen());
    ASSERT_GE(rows.size(), 2u) << t.Screen();
    EXPECT_EQ(rows[0], "kalviron-demo: closed with Cancel") << t.Screen();
    EXPECT_EQ(rows[1], "EXIT=0");
    EXPECT_EQ(t.Screen().find("Framework demo"), std::string::npos) << t.Screen();
    EXPECT_EQ(t.Screen().find("Esc Close"), std::string::npos) << t.Screen();
}

// After a resize the frame is gone once the program has ended, by Esc or by a signal whose
// handler gives the terminal back: what the shell prints stands at the top of an empty screen.
// (A terminal that rewraps its lines on a resize may otherwise show rows of the last frame
// after the alternate screen is left.)
TEST_F(TermEndToEnd, AfterAResizeLeavingLeavesNoFrameBehind) {
    struct Case {
        int Width, Height;
        const char* Signal;  // nullptr: Esc
        const char* Status;
        const char* Closed;  // how the screen starts after it
    };
    for (const Case& c : {Case{100, 30, nullptr, "0", "kalviron-demo: closed with Cancel"},
                          Case{120, 25, nullptr, "0", "kalviron-demo: closed with Cancel"},
                          Case{100, 30, "USR1", "138", "bash: "}}) {
        SCOPED_TRACE(std::to_string(c.Width) + "x" + std::to_string(c.Height) + " " +
                     (c.Signal == nullptr ? "Esc" : c.Signal));
        DemoSession t;
        ASSERT_TRUE(t.StartControls());
        ExpectFirstFrame(t);
        t.Resize(c.Width, c.Height);
        ASSERT_TRUE(t.WaitForRow(c.Height - 1, "Esc Close")) << t.Screen();
        if (c.Signal == nullptr) {
            CloseControlsAndExit(t);
        } else {
            Shell(std::string("kill -") + c.Signal + " " + t.DemoPid());
        }
        ExpectTerminalGivenBack(t, c.Status);
        const std::string screen = t.Screen();
        for (const char* part : {"\u2591", "\u2551", "\u2550", "Align", "Esc Close"}) {
            EXPECT_EQ(screen.find(part), std::string::npos) << part << "\n" << screen;
        }
        EXPECT_EQ(screen.rfind(c.Closed, 0), 0u) << "the shell goes on from the top\n" << screen;
    }
}

// An Esc sequence split by a slow link (Esc, 30 ms, then the rest of Down) is still one key. The
// two halves are sent at least 30 ms apart; a machine so busy that they went out more than 90 ms
// apart (too near the wait itself to tell anything) tries again.
TEST_F(TermEndToEnd, EscSequenceSplitBySlowLinkIsOneKey) {
    using Clock = std::chrono::steady_clock;
    for (int attempt = 0; attempt < 3; ++attempt) {
        DemoSession t;
        ASSERT_TRUE(t.StartControls());
        ExpectFirstFrame(t);
        const auto start = Clock::now();
        t.Keys("Escape");
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        t.Literal("[B");
        if (Clock::now() - start > std::chrono::milliseconds(90)) continue;
        t.Keys("M-c");
        ASSERT_TRUE(t.WaitFor("Pressed 1 time ")) << "not ended by an Esc:\n" << t.Screen();
        EXPECT_EQ(t.ExitStatus(), "");
        CloseControlsAndExit(t);
        ExpectTerminalGivenBack(t, "0");
        EXPECT_EQ(t.Screen().find("[B"), std::string::npos) << "nothing left for the shell";
        return;
    }
    GTEST_SKIP() << "the two halves could not be sent within 90 ms";
}

// Every signal whose default action ends the process gives the terminal back first, then ends
// it as it would have.
TEST_F(TermEndToEnd, EverySignalThatEndsTheProcessGivesTheTerminalBack) {
    struct Case {
        const char* Signal;
        const char* Status;  // 128 + the signal
    };
    for (const Case& c :
         {Case{"USR1", "138"}, Case{"USR2", "140"}, Case{"ALRM", "142"}, Case{"VTALRM", "154"},
          Case{"PROF", "155"}, Case{"XCPU", "152"}, Case{"XFSZ", "153"}, Case{"PIPE", "141"},
          Case{"RTMIN", "162"}, Case{"TRAP", "133"}}) {
        SCOPED_TRACE(c.Signal);
        DemoSession t;
        ASSERT_TRUE(t.StartControls());
        ExpectFirstFrame(t);
        Shell(std::string("kill -") + c.Signal + " " + t.DemoPid());
        ExpectTerminalGivenBack(t, c.Status);
    }
}

TEST_F(TermEndToEnd, EscClosesAndTheScreenIsGivenBack) {
    DemoSession t;
    ASSERT_TRUE(t.StartControls());
    ExpectFirstFrame(t);
    CloseControlsAndExit(t);
    ExpectTerminalGivenBack(t, "0");
    EXPECT_NE(t.Screen().find("closed with Cancel"), std::string::npos) << t.Screen();
}

TEST_F(TermEndToEnd, SigtermEndsTheProgramNormally) {
    DemoSession t;
    ASSERT_TRUE(t.StartControls());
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
        DemoSession t;
        ASSERT_TRUE(t.StartControls());
        ExpectFirstFrame(t);
        Shell(std::string("kill -") + c.Signal + " " + t.DemoPid());
        // A fault goes on to the handler there was before (the sanitizer's report ends with 1).
        const bool fault = std::string(c.Signal) != "ABRT";
        ExpectTerminalGivenBack(t, kSanitized && fault ? "1" : c.Status);
    }
}

TEST_F(TermEndToEnd, CtrlZSuspendsAndFgRepaints) {
    DemoSession t;
    ASSERT_TRUE(
        t.Start("exec env -i TERM=\"$TERM\" PATH=/usr/bin:/bin HOME=/tmp LANG=C.UTF-8 PS1='$ ' "
                "bash --norc --noprofile -i"));
    ASSERT_TRUE(t.WaitFor("$"));
    t.Literal(Quote(kDemo));
    t.Keys("Enter");
    ASSERT_TRUE(OpenControls(t)) << t.Screen();
    ExpectFirstFrame(t);
    t.Keys("M-c");
    ASSERT_TRUE(t.WaitFor("Pressed 1 time "));

    t.Keys("C-z");
    ASSERT_TRUE(t.WaitFor("Stopped")) << t.Screen();
    ExpectTerminalRestored(t);

    t.Literal("fg");
    t.Keys("Enter");
    ASSERT_TRUE(t.WaitFor("Pressed 1 time ")) << "repainted after fg:\n" << t.Screen();
    ExpectProgramModes(t);
    t.Keys("M-c");
    ASSERT_TRUE(t.WaitFor("Pressed 2 times")) << "keys work again:\n" << t.Screen();
    CloseControlsAndExit(t);
    ASSERT_TRUE(t.WaitFor("closed with Cancel")) << t.Screen();
    ExpectTerminalRestored(t);
}

// A shell command that reads one line of what is pasted next and shows it as READ=<the line>,
// control characters quoted: after the program, a paste must come as plain text again.
const char* const kReadAPastedLine = "IFS= read -r line; printf 'READ=%q\\n' \"$line\"";

// Bracketed paste is on while the program runs: a paste is text for the focused input line,
// its line ends left out, and nothing for a button (whose hot key it holds). On leaving, by Esc
// or by a signal whose handler gives the terminal back, it is off again.
TEST_F(TermEndToEnd, APasteIsTextForTheInputLineAndBracketedPasteEndsWithTheProgram) {
    {
        DemoSession t;
        ASSERT_TRUE(t.StartControls("", kReadAPastedLine));
        ExpectFirstFrame(t);
        t.Paste("c\nc");  // on the Count button: no press
        t.Keys("M-n");    // the input line
        t.Paste("Ada\nLove\tlace");
        ASSERT_TRUE(t.WaitForRow(6, "AdaLovelace")) << t.Screen();
        EXPECT_NE(t.Row(12).find("Pressed 0 times"), std::string::npos) << t.Screen();
        EXPECT_EQ(t.ExitStatus(), "") << "the line end pressed no default button";
        CloseControlsAndExit(t);
        ExpectTerminalGivenBack(t, "0");
        t.Paste("plain\n");
        ASSERT_TRUE(t.WaitFor("READ=")) << t.Screen();
        EXPECT_NE(t.Screen().find("READ=plain\n"), std::string::npos) << t.Screen();
    }
    {
        DemoSession t;
        ASSERT_TRUE(t.StartControls("", kReadAPastedLine));
        ExpectFirstFrame(t);
        Shell("kill -USR1 " + t.DemoPid());
        ExpectTerminalGivenBack(t, "138");
        t.Paste("plain\n");
        ASSERT_TRUE(t.WaitFor("READ=")) << t.Screen();
        EXPECT_NE(t.Screen().find("READ=plain\n"), std::string::npos) << t.Screen();
    }
}

// An ESCDELAY that is no number of milliseconds up to 10000 is told in one line on stderr, on
// the shell's screen before the program's own; the program then runs as without it. A good
// value is taken without a word.
TEST_F(TermEndToEnd, AnInvalidEscDelayIsOneWarningLineThenTheDefault) {
    const std::string warning =
        "kalviron-demo: ESCDELAY is not a number from 0 to 10000; Esc waits 100 ms";
    for (const char* value : {"abc", "10001", "25"}) {
        SCOPED_TRACE(value);
        const bool told = std::string(value) != "25";
        DemoSession t;
        ASSERT_TRUE(t.StartControls(std::string("ESCDELAY=") + value));
        ExpectFirstFrame(t);
        t.Keys("M-c");
        ASSERT_TRUE(t.WaitFor("Pressed 1 time ")) << t.Screen();
        CloseControlsAndExit(t);
        ExpectTerminalGivenBack(t, "0");
        const auto rows = Lines(t.Screen());
        ASSERT_GE(rows.size(), 3u) << t.Screen();
        if (told) {
            EXPECT_EQ(rows[0], warning) << t.Screen();
            EXPECT_EQ(rows[1], "kalviron-demo: closed with Cancel") << t.Screen();
        } else {
            EXPECT_EQ(rows[0], "kalviron-demo: closed with Cancel") << t.Screen();
        }
        EXPECT_EQ(t.Screen().find("ESCDELAY", told ? warning.size() : 0), std::string::npos)
            << "told once\n"
            << t.Screen();
    }
}

TEST_F(TermEndToEnd, UnknownTerminalTypeIsOneLineAndExitCodeZero) {
    DemoSession t;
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

}  // namespace kalviron
