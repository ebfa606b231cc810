// SPDX-License-Identifier: MIT
// The built program in a real terminal (tmux, 80x25), as a new user meets it: the first frame,
// every kind of control edited by keys and by mouse, each button, help with and without its
// file, the three ways out, and the terminal given back.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "shell/golden_screen.h"
#include "support/register_file_cases.h"
#include "support/temp_folder.h"
#include "support/tmux_session.h"

namespace kalviron {

namespace {

using namespace tmux_test;

#ifdef KALVIRON_HELP_FILE
const std::string kHelpFile = KALVIRON_HELP_FILE;
#else
const std::string kHelpFile;
#endif

// Screen places: the dialog's corner is at (7, 4).
constexpr int kDialogX = 7;
constexpr int kDialogY = 4;

// A captured screen (tmux's capture-pane -e) as cells: each character with its colours and video
// modes, where a blank keeps only what shows of it (its background, and the foreground only
// under reverse video or an underline), so two captures compare as the eye sees them.
std::vector<std::string> VisibleCells(const std::string& capture) {
    std::vector<std::string> cells;
    std::string fg = "39", bg = "49";
    std::set<int> modes;
    int y = 0;
    for (const std::string& line : Lines(capture)) {
        int x = 0;
        for (std::size_t i = 0; i < line.size();) {
            if (line.compare(i, 2, "\033[") == 0) {
                const auto end = line.find('m', i);
                if (end == std::string::npos) break;
                std::vector<int> params;
                std::string number;
                for (char c : line.substr(i + 2, end - i - 2) + ";") {
                    if (c == ';') {
                        params.push_back(number.empty() ? 0 : std::stoi(number));
                        number.clear();
                    } else {
                        number.push_back(c);
                    }
                }
                for (std::size_t k = 0; k < params.size(); ++k) {
                    const int v = params[k];
                    if (v == 0) {
                        fg = "39", bg = "49", modes.clear();
                    } else if ((v == 38 || v == 48) && k + 2 < params.size()) {
                        (v == 38 ? fg : bg) = "5;" + std::to_string(params[k + 2]);
                        k += 2;
                    } else if ((v >= 30 && v <= 39) || (v >= 90 && v <= 97)) {
                        fg = std::to_string(v);
                    } else if ((v >= 40 && v <= 49) || (v >= 100 && v <= 107)) {
                        bg = std::to_string(v);
                    } else if (v >= 21 && v <= 29) {
                        modes.erase(v - 20);
                        if (v == 22) modes.erase(1);
                    } else {
                        modes.insert(v);
                    }
                }
                i = end + 1;
                continue;
            }
            std::size_t n = 1;
            while (i + n < line.size() &&
                   (static_cast<unsigned char>(line[i + n]) & 0xC0) == 0x80) {
                ++n;
            }
            const std::string glyph = line.substr(i, n);
            i += n;
            const bool plain = glyph == " " && !modes.count(7) && !modes.count(4);
            std::string cell = glyph + "|" + (plain ? "" : fg) + "|" + bg + "|";
            for (int m : modes) {
                if (!plain || (m != 1 && m != 2)) cell += std::to_string(m) + ",";
            }
            cells.push_back(std::to_string(x++) + "," + std::to_string(y) + ": " + cell);
        }
        ++y;
    }
    return cells;
}

class ProgramInTerminal : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!Tmux::Available()) GTEST_SKIP() << "tmux cannot run here";
        ASSERT_EQ(::access(KALVIRON_BINARY, X_OK), 0) << KALVIRON_BINARY;
    }

    // The program with a chip of its own, in the work folder, wrapped so that the terminal's
    // modes before and after it and its exit code can be checked.
    // `program` is the built one unless a test gives another; `env` adds NAME=VALUE words.
    void Start(const std::string& args = "", const std::string& program = KALVIRON_BINARY,
               const std::string& env = "") {
        const std::string command =
            "stty -g > " + Quote(chip / "stty.before") +
            "; env LANG=C.UTF-8 LC_ALL= " + "KALVIRON_CPU_STATE=" + Quote(chip / "state") +
            " KALVIRON_CPU_TRACE=" + Quote(chip / "trace") + " " + env + " " + Quote(program) +
            " " + args;
        ASSERT_TRUE(
            t.StartInShell(command, work.Path(), "stty -g > " + Quote(chip / "stty.after")));
    }
    // From the first frame: F1 shows the check boxes' topic, Esc closes it, Esc ends the program.
    void ExpectHelpOnTheBitsThenEsc() {
        ExpectFirstFrame();
        t.Keys("F1");
        ASSERT_TRUE(t.WaitFor("The register bits (CCR0 and CCR1)")) << t.Screen();
        t.Keys("Escape");
        ASSERT_TRUE(t.WaitGone("The register bits (CCR0 and CCR1)")) << t.Screen();
        t.Keys("Escape");
        ExpectTerminalGivenBack();
    }
    void Click(int dialogX, int dialogY) { t.Click(kDialogX + dialogX, kDialogY + dialogY); }
    void Press(int dialogX, int dialogY) { t.Press(kDialogX + dialogX, kDialogY + dialogY); }
    std::string Trace() const { return ReadFile(chip / "trace"); }

    void ExpectFirstFrame() {
        ASSERT_TRUE(t.WaitFor("(c) The KALVIRON utility developers")) << t.Screen();
        ASSERT_TRUE(t.WaitFor("Edit Cache Configuration Registers")) << t.Screen();
        ExpectGoldenScreen();
        ExpectProgramModes(t);
    }
    void ExpectGoldenScreen() {
        const auto rows = Lines(t.Screen());
        ASSERT_EQ(rows.size(), 25u) << t.Screen();
        for (std::size_t y = 0; y < 25; ++y) {
            EXPECT_EQ(TrimRight(rows[y]), TrimRight(kGoldenScreen[y])) << "row " << y;
        }
    }

    // Ended with exit code 0 (or `status`), the alternate screen left, mouse reporting off, the
    // cursor shown and the tty's modes as they were (the shell around it stays, so the pane can be
    // read).
    void ExpectTerminalGivenBack(const std::string& status = "0") {
        ASSERT_TRUE(t.WaitExit()) << t.Screen();
        ASSERT_EQ(t.ExitStatus(), status) << t.Screen();
        ASSERT_TRUE(t.WaitUntil([&] { return !ReadFile(chip / "stty.after").empty(); }));
        EXPECT_EQ(t.Screen().find("Edit Cache Configuration Registers"), std::string::npos)
            << t.Screen();
        ExpectTerminalRestored(t);
        const std::string before = ReadFile(chip / "stty.before");
        EXPECT_FALSE(before.empty());
        EXPECT_EQ(ReadFile(chip / "stty.after"), before);
    }

    TempFolder work;  // the program's current folder
    TempFolder chip;  // the simulated chip's state and trace, the tty's modes
    Tmux t{"kvprog"};
};

// A copy of the program alone in a folder, so that the help is found only once the test puts
// the help file in the current folder.
TEST_F(ProgramInTerminal, EditingByKeysAndMouseAndEveryButton) {
    const std::string lone = chip / "kalviron";
    std::error_code error;
    ASSERT_TRUE(std::filesystem::copy_file(KALVIRON_BINARY, lone, error)) << error.message();
    Start("", lone);
    ExpectFirstFrame();

    // Check boxes: the key 1 on the selected bit, a click on another.
    t.Literal("1");
    ASSERT_TRUE(t.WaitForRow(6, "[1] NC0")) << t.Screen();
    Click(5, 3);
    ASSERT_TRUE(t.WaitForRow(7, "[1] NC1")) << t.Screen();
    // A start address typed over the selected text of the field.
    t.Keys("Tab");
    t.Literal("abc000");
    ASSERT_TRUE(t.WaitForRow(7, "abc000")) << t.Screen();
    // A size list: a click on its third row, then one down.
    Click(35, 4);
    ASSERT_TRUE(t.WaitForRow(8, "  8K")) << t.Screen();
    t.Keys("Down");
    ASSERT_TRUE(t.WaitForRow(8, " 16K")) << t.Screen();

    // CPU Write, by its hot key: the cache-safe sequence with the dialog's values.
    t.Keys("M-w");
    ASSERT_TRUE(t.WaitUntil([&] { return Trace().find("sti\n") != std::string::npos; })) << Trace();
    const std::string written =
        "cli\ncr0 read 00000010\ncr0 write 40000010\ninvd\n"
        "out 22 c0\nout 23 03\nout 22 c1\nout 23 00\nout 22 c5\nout 23 ab\nout 22 c6\nout 23 c3\n";
    EXPECT_NE(Trace().find(written), std::string::npos) << Trace();

    // A change, then CPU Read by a click: the chip's values come back.
    t.Keys("M-2");
    t.Literal("123000");
    ASSERT_TRUE(t.WaitForRow(11, "123000")) << t.Screen();
    Click(54, 3);
    ASSERT_TRUE(t.WaitForRow(11, "000000")) << t.Screen();
    // Redrawn from the chip, region 1 shows the text as validation left it.
    EXPECT_NE(t.Row(7).find("ABC000"), std::string::npos) << t.Screen();

    // File Write, to a name typed over the proposal.
    Click(54, 11);
    ASSERT_TRUE(t.WaitFor("Filename to write dialog to:")) << t.Screen();
    ASSERT_TRUE(t.WaitFor("KALVIRON.REG")) << t.Screen();
    t.Literal("SAVED.REG");
    t.Keys("Enter");
    ASSERT_TRUE(t.WaitGone("Filename to write dialog to:")) << t.Screen();
    ASSERT_TRUE(t.WaitUntil([&] { return ReadFile(work / "SAVED.REG").size() == 31; }));
    EXPECT_EQ(ReadFile(work / "SAVED.REG"),
              Record(10, "\033\033KALVIRON", {0x03, 0x00, 0xAB, 0xC3, 0, 0, 0, 0, 0, 0}));

    // A bit cleared by a click, then File Read of that file sets it again.
    Click(5, 2);
    ASSERT_TRUE(t.WaitForRow(6, "[0] NC0")) << t.Screen();
    Click(54, 9);
    ASSERT_TRUE(t.WaitFor("Filename to read into dialog:")) << t.Screen();
    t.Literal("SAVED.REG");
    t.Keys("Enter");
    ASSERT_TRUE(t.WaitForRow(6, "[1] NC0")) << t.Screen();

    // Help: first without the help file in the folder, then with it. A click on the label of
    // the check boxes focuses them.
    Click(3, 1);
    t.Keys("F1");
    ASSERT_TRUE(t.WaitFor("Could not open help file.")) << t.Screen();
    t.Keys("Enter");
    ASSERT_TRUE(t.WaitGone("Could not open help file.")) << t.Screen();
    if (!kHelpFile.empty() && std::filesystem::exists(kHelpFile)) {
        std::filesystem::copy_file(kHelpFile, work / "KALVIRON.HLP");
        t.Keys("F1");  // on the check boxes
        ASSERT_TRUE(t.WaitFor("The register bits (CCR0 and CCR1)")) << t.Screen();
        t.Keys("Escape");
        ASSERT_TRUE(t.WaitGone("The register bits (CCR0 and CCR1)")) << t.Screen();
        t.Keys("M-4");
        t.Keys("F1");
        ASSERT_TRUE(t.WaitFor("Non-cacheable region 4")) << t.Screen();
        t.Keys("Escape");
        ASSERT_TRUE(t.WaitGone("Non-cacheable region 4")) << t.Screen();
    } else {
        ADD_FAILURE() << "the built help file was not found: " << kHelpFile;
    }

    // Quit, by a click.
    const std::string before = Trace();
    Click(54, 14);
    ExpectTerminalGivenBack();
    EXPECT_EQ(Trace(), before) << "nothing is written on the way out";
}

// Started from a folder without a help file, the program finds the one beside it.
TEST_F(ProgramInTerminal, HelpIsFoundBesideTheProgramFromAnyFolder) {
    Start("-x");
    ExpectHelpOnTheBitsThenEsc();
}

// KALVIRON_HELP wins even over a help file in the current folder (here one that is no help file).
TEST_F(ProgramInTerminal, TheHelpFileNamedByKalvironHelpWinsOverTheCurrentFolder) {
    ASSERT_FALSE(kHelpFile.empty());
    std::error_code error;
    ASSERT_TRUE(std::filesystem::copy_file(kHelpFile, chip / "MINE.HLP", error)) << error.message();
    WriteFile(work / "KALVIRON.HLP", "not a help file");
    Start("-x", KALVIRON_BINARY, "KALVIRON_HELP=" + Quote(chip / "MINE.HLP"));
    ExpectHelpOnTheBitsThenEsc();
}

// Presses whose release never comes (lost on the way, or the user's terminal ate it): the next
// key ends each one as a release elsewhere would and then does what it does.
TEST_F(ProgramInTerminal, APressWithNoReleaseHoldsUpNoKey) {
    Start("-x");
    ExpectFirstFrame();

    // The title bar: the dialog follows the mouse; Esc puts it back and ends nothing.
    Press(30, 0);
    t.MoveHeld(kDialogX + 34, kDialogY + 3);
    ASSERT_TRUE(t.WaitForRow(kDialogY + 3, "\u250C\u2500")) << t.Screen();
    t.Keys("Escape");
    ASSERT_TRUE(t.WaitForRow(kDialogY, "\u2554\u2550[\u25A0]")) << t.Screen();
    ExpectGoldenScreen();

    struct Stuck {
        const char* Name;
        int X, Y;  // in the dialog, or on the screen for the status line
        bool OnScreen;
        std::string Wait;    // shown while the press is held, "" for nothing to wait for
        const char* HotKey;  // toggles one bit
        int Row;
        const char* Bit;
    };
    const Stuck cases[] = {
        {"CPU Read button", 54, 3, false, "", "M-n", 6, "[1] NC0"},
        {"scroll arrow, repeating", 44, 4, false, "32M", "M-c", 7, "[1] NC1"},
        {"a check box item", 5, 4, false, "", "M-k", 9, "[1] KEN"},
        {"close icon", 3, 0, false, "", "M-f", 10, "[1] FLUSH"},
        {"status line", 2, 24, true, "", "M-b", 11, "[1] BARB"},
    };
    for (const Stuck& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.OnScreen) {
            t.Press(c.X, c.Y);
        } else {
            Press(c.X, c.Y);
        }
        if (!c.Wait.empty()) {
            ASSERT_TRUE(t.WaitFor(c.Wait)) << t.Screen();
        }
        t.Keys(c.HotKey);
        ASSERT_TRUE(t.WaitForRow(c.Row, c.Bit)) << t.Screen();
    }
    EXPECT_NE(t.Row(8).find("[0] A20M"), std::string::npos) << "the item pressed is not toggled";
    ExpectProgramModes(t);

    // Quit takes the focus when pressed; the Space after it presses it.
    Press(54, 14);
    t.Keys("Space");
    ExpectTerminalGivenBack();
}

// Below 80 by 25 a notice stands in for the dialog and no key but Esc is taken; back at 80 by
// 25 the screen is the dialog's as it was.
TEST_F(ProgramInTerminal, ATooSmallTerminalShowsANoticeUntilItIsLargeEnough) {
    Start("-x");
    ExpectFirstFrame();
    t.Resize(60, 20);
    ASSERT_TRUE(t.WaitForRow(9, "This program needs a terminal")) << t.Screen();
    EXPECT_EQ(t.Row(9), std::string(15, ' ') + "This program needs a terminal");
    EXPECT_EQ(t.Row(10), std::string(12, ' ') + "of at least 80 columns and 25 lines.");
    EXPECT_EQ(t.Screen().find("Edit Cache"), std::string::npos) << t.Screen();
    t.Literal("1");
    t.Keys("Tab");
    t.Keys("Space");
    t.Click(2, 2);
    t.Resize(80, 25);
    ASSERT_TRUE(t.WaitFor("Edit Cache Configuration Registers")) << t.Screen();
    ExpectGoldenScreen();
    ExpectProgramModes(t);

    t.Resize(20, 5);
    ASSERT_TRUE(t.WaitForRow(4, "lines.")) << t.Screen();
    EXPECT_EQ(t.Row(0), "This program needs a");
    t.Keys("Escape");
    ExpectTerminalGivenBack();
}

// Resized to 100 by 30 and ended: the shell's screen holds nothing of the dialog, its own output
// at the top.
TEST_F(ProgramInTerminal, AfterAResizeTheShellsScreenHoldsNothingOfTheDialog) {
    Start("-x");
    ExpectFirstFrame();
    t.Resize(100, 30);
    ASSERT_TRUE(t.WaitForRow(29, "F1 Help")) << t.Screen();
    t.Keys("Escape");
    ExpectTerminalGivenBack();
    const std::string screen = t.Screen();
    EXPECT_EQ(screen.rfind("EXIT=0\n", 0), 0u) << screen;
    for (const char* part : {"\u2591", "\u2551", "CCR0", "F1 Help"}) {
        EXPECT_EQ(screen.find(part), std::string::npos) << part << "\n" << screen;
    }
}

// A character code page 437 cannot hold, typed into a field, rings the bell and changes
// nothing: not even the selected text it would have replaced.
TEST_F(ProgramInTerminal, ACharacterOutsideCodePage437RingsTheBell) {
    Start("-x");
    ExpectFirstFrame();
    EXPECT_FALSE(t.BellRang());
    t.Keys("Tab");  // region 1's start address, its text selected
    t.Literal("\u20AC");
    ASSERT_TRUE(t.WaitUntil([&] { return t.BellRang(); })) << "no bell";
    t.Literal("\u65E5a\U0001F600b");
    ASSERT_TRUE(t.WaitForRow(7, " ab ")) << t.Screen();
    std::string expected = kGoldenScreen[7];
    expected.replace(expected.find("000000"), 6, "ab    ");
    EXPECT_EQ(TrimRight(t.Row(7)), TrimRight(expected)) << "the letters alone";
    t.Keys("Escape");
    ExpectTerminalGivenBack();
}

// A paste is text for the field that has the focus, its line ends left out: pasted into File
// Write's name it presses no Ok. A name that does not fit the field's 40 characters is refused
// whole, with the bell, and a character typed past them too: no file is ever written under a
// name cut short. Outside a field a paste does nothing (not even the key 1 of a bit).
TEST_F(ProgramInTerminal, APasteIsTheFieldsTextAndANameThatDoesNotFitIsRefused) {
    Start("-x");
    ExpectFirstFrame();
    t.Paste("1\n");  // on the bits: no key
    t.Keys("Down");
    t.Literal("1");
    ASSERT_TRUE(t.WaitForRow(7, "[1] NC1")) << t.Screen();
    EXPECT_NE(t.Row(6).find("[0] NC0"), std::string::npos) << t.Screen();

    Click(54, 11);  // File Write
    ASSERT_TRUE(t.WaitFor("Filename to write dialog to:")) << t.Screen();
    t.Paste("pa1.reg\n1111");
    ASSERT_TRUE(t.WaitFor("pa1.reg1111")) << t.Screen();
    EXPECT_NE(t.Screen().find("Filename to write dialog to:"), std::string::npos)
        << "the line end pressed no Ok\n"
        << t.Screen();
    t.Keys("Enter");
    ASSERT_TRUE(t.WaitGone("Filename to write dialog to:")) << t.Screen();
    ASSERT_TRUE(t.WaitUntil([&] { return ReadFile(work / "pa1.reg1111").size() == 31; }));
    EXPECT_FALSE(std::filesystem::exists(work / "pa1.reg"));
    EXPECT_FALSE(t.BellRang());

    const std::string forty = "this-is-a-very-long-pasted-name-of-40.ch";
    ASSERT_EQ(forty.size(), 40u);
    Click(54, 11);
    ASSERT_TRUE(t.WaitFor("Filename to write dialog to:")) << t.Screen();
    t.Paste(forty + "x");
    ASSERT_TRUE(t.WaitUntil([&] { return t.BellRang(); })) << "no bell";
    EXPECT_NE(t.Screen().find("KALVIRON.REG"), std::string::npos) << "the field as it was\n"
                                                                  << t.Screen();
    t.Paste(forty);
    ASSERT_TRUE(t.WaitFor("name-of-40.ch")) << t.Screen();
    t.Literal("x");
    t.Keys("Enter");
    ASSERT_TRUE(t.WaitGone("Filename to write dialog to:")) << t.Screen();
    ASSERT_TRUE(t.WaitUntil([&] { return ReadFile(work / forty).size() == 31; }));
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(work.Path())) {
        written.push_back(entry.path().filename().string());
    }
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string>{"pa1.reg1111", forty})) << "no name cut short";
    t.Keys("Escape");
    ExpectTerminalGivenBack();
}

// Every frame sent as changes shows, cell for cell, what a full repaint of the same screen shows:
// after each step of a session the program is made to repaint everything (SIGCONT: taken again
// as after a stop) and the two captures must look the same.
TEST_F(ProgramInTerminal, ChangedCellsShowWhatAFullRepaintShows) {
    for (const char* type : {"tmux-256color", "xterm-256color", "screen", "linux", "vt100"}) {
        SCOPED_TRACE(type);
        Tmux session{"kvrepaint"};
        ASSERT_TRUE(session.StartInShell("env TERM=" + std::string(type) +
                                             " LANG=C.UTF-8 LC_ALL= KALVIRON_CPU_STATE=" +
                                             Quote(chip / "state") + " " + Quote(KALVIRON_BINARY),
                                         work.Path()));
        ASSERT_TRUE(session.WaitFor("Edit Cache Configuration Registers")) << session.Screen();
        const std::string pane = session.Format("#{pane_pid}");
        std::string pid;
        ASSERT_TRUE(session.WaitUntil([&] {
            pid = Shell("cat /proc/" + pane + "/task/" + pane + "/children");
            return !pid.empty();
        }));
        pid = pid.substr(0, pid.find(' '));
        auto settled = [&] {
            std::string last, now = session.Colours();
            for (int i = 0; i < 50 && now != last; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(40));
                last = now;
                now = session.Colours();
            }
            return now;
        };
        for (const char* keys : {"1", "Tab", "Down", "Down", "Tab", "Tab", "Down", "BTab", "M-2",
                                 "Space", "Tab", "M-q", "Enter"}) {
            SCOPED_TRACE(keys);
            session.Keys(keys);
            const std::string changed = settled();
            Shell("kill -CONT " + pid);
            const std::string repainted = settled();
            ASSERT_EQ(VisibleCells(changed), VisibleCells(repainted)) << repainted;
        }
        session.Keys("Escape");
        ASSERT_TRUE(session.WaitExit()) << session.Screen();
    }
}

TEST_F(ProgramInTerminal, EscEndsItAndGivesTheTerminalBack) {
    Start("-x");
    ExpectFirstFrame();
    t.Literal("1");
    ASSERT_TRUE(t.WaitForRow(6, "[1] NC0")) << t.Screen();
    t.Keys("M-w");  // blocked: the processor is never touched
    t.Keys("Escape");
    ExpectTerminalGivenBack();
    EXPECT_FALSE(std::filesystem::exists(chip / "trace"));
    EXPECT_FALSE(std::filesystem::exists(chip / "state"));
}

TEST_F(ProgramInTerminal, TheCloseIconEndsIt) {
    Start();
    ExpectFirstFrame();
    Click(3, 0);
    ExpectTerminalGivenBack();
    // Opening read the registers, and that is all.
    EXPECT_EQ(Trace().find("out 23"), std::string::npos) << Trace();
}

TEST_F(ProgramInTerminal, QuitByKeysEndsIt) {
    Start();
    ExpectFirstFrame();
    t.Keys("BTab");  // Shift+Tab: from the check boxes back to Quit
    t.Keys("Space");
    ExpectTerminalGivenBack();
}

// Ctrl-C and Ctrl-\ are keys the dialog has no use for: the program goes on, and the key typed
// after them reaches the dialog; only Esc ends it.
TEST_F(ProgramInTerminal, CtrlCAndCtrlBackslashDoNothing) {
    Start();
    ExpectFirstFrame();
    t.Keys("C-c");
    t.Keys("'C-\\'");
    t.Literal("1");
    ASSERT_TRUE(t.WaitForRow(6, "[1] NC0")) << t.Screen();
    EXPECT_NE(t.Row(4).find("Edit Cache Configuration Registers"), std::string::npos) << t.Screen();
    t.Keys("Escape");
    ExpectTerminalGivenBack();
}

// A warning about the state file is shown over the dialog, where stderr would vanish under the
// screen, and only once: damaged, when the dialog opens; unwritable, at the first CPU Write that
// changes the chip.
TEST_F(ProgramInTerminal, StateFileWarningsAreShownOnceOverTheDialog) {
    struct Case {
        const char* what;
        bool damaged;          // else the state's folder is missing: it cannot be written
        std::string expected;  // in the box
    };
    const Case cases[] = {
        {"damaged", true, "unusable (wrong size),"},
        {"unwritable", false, "cannot be written (No such"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(chip / "trace");
        std::filesystem::remove(chip / "stty.after");
        if (c.damaged) WriteFile(chip / "state", "damaged");
        Start("", KALVIRON_BINARY,
              c.damaged ? "" : "KALVIRON_CPU_STATE=" + Quote(chip / "missing/state"));
        ASSERT_TRUE(t.WaitFor("Edit Cache Configuration Registers")) << t.Screen();
        if (!c.damaged) {
            t.Literal("1");
            ASSERT_TRUE(t.WaitForRow(6, "[1] NC0")) << t.Screen();
            t.Keys("M-w");
        }
        ASSERT_TRUE(t.WaitFor(c.expected)) << t.Screen();
        EXPECT_NE(t.Row(8).find("Warning"), std::string::npos) << t.Screen();
        EXPECT_NE(t.Row(4).find("Edit Cache Configuration Registers"), std::string::npos)
            << t.Screen();
        t.Keys("Enter");
        ASSERT_TRUE(t.WaitGone(c.expected)) << t.Screen();
        // Once: another write that changes the chip shows nothing more, and the key after it
        // reaches the dialog.
        t.Literal(c.damaged ? "1" : "0");
        ASSERT_TRUE(t.WaitForRow(6, c.damaged ? "[1] NC0" : "[0] NC0")) << t.Screen();
        t.Keys("M-w");
        t.Literal(c.damaged ? "0" : "1");
        ASSERT_TRUE(t.WaitForRow(6, c.damaged ? "[0] NC0" : "[1] NC0")) << t.Screen();
        EXPECT_EQ(t.Screen().find(c.expected), std::string::npos) << t.Screen();
        t.Keys("Escape");
        ExpectTerminalGivenBack();
    }
}

// A register file applied from another terminal while the dialog is open: CPU Read shows it,
// as a real processor would.
TEST_F(ProgramInTerminal, CpuReadSeesWhatAnotherProcessWrote) {
    Start();
    ExpectFirstFrame();
    WriteFile(work / "OTHER.REG", GoodRecord());
    const std::string apply = "cd " + Quote(work.Path()) +
                              " && KALVIRON_CPU_STATE=" + Quote(chip / "state") + " " +
                              Quote(KALVIRON_BINARY) + " OTHER.REG";
    ASSERT_EQ(std::system(apply.c_str()), 0);
    t.Keys("M-r");
    ASSERT_TRUE(t.WaitForRow(6, "[1] NC0")) << t.Screen();
    EXPECT_NE(t.Row(7).find("123000"), std::string::npos) << t.Screen();
    t.Keys("Escape");
    ExpectTerminalGivenBack();
}

// Terminals whose strings carry delays (vt100, vt102) or that have no alternate screen (linux,
// vt100): the dialog reads exactly as the golden screen, no delay marker ever shows, and on exit
// the last frame is cleared away and the shell goes on from the top.
class ProgramOnTerminalType : public ProgramInTerminal,
                              public ::testing::WithParamInterface<const char*> {};

TEST_P(ProgramOnTerminalType, ReadsAsTheGoldenScreenAndClearsItOnExit) {
    Start("-x", KALVIRON_BINARY, std::string("TERM=") + GetParam());
    ASSERT_TRUE(t.WaitFor("(c) The KALVIRON utility developers")) << t.Screen();
    ExpectGoldenScreen();
    EXPECT_EQ(t.Screen().find("$<"), std::string::npos) << t.Screen();
    t.Keys("Escape");
    ExpectTerminalGivenBack();
    EXPECT_EQ(t.Screen().find("$<"), std::string::npos) << t.Screen();
    EXPECT_EQ(t.Row(0), "EXIT=0") << t.Screen();
}

// Ended by a signal, the same: the frame cleared away where there is no alternate screen.
TEST_P(ProgramOnTerminalType, ASignalClearsTheFrameToo) {
    Start("-x", KALVIRON_BINARY, std::string("TERM=") + GetParam());
    ASSERT_TRUE(t.WaitFor("(c) The KALVIRON utility developers")) << t.Screen();
    std::string pid;
    ASSERT_TRUE(t.WaitUntil([&] {
        pid = Shell("pgrep -x -P " + t.Format("#{pane_pid}") + " kalviron");
        return !pid.empty();
    }));
    Shell("kill -USR1 " + pid);
    ExpectTerminalGivenBack("138");
    // From the top: only the shell's report of the signal (a few rows) comes before.
    const auto rows = Lines(t.Screen());
    std::size_t exitRow = 0;
    while (exitRow < rows.size() && rows[exitRow] != "EXIT=138") ++exitRow;
    EXPECT_LE(exitRow, 5u) << t.Screen();
}

INSTANTIATE_TEST_SUITE_P(WithoutAlternateScreenOrWithDelays, ProgramOnTerminalType,
                         ::testing::Values("vt100", "vt102", "linux"),
                         [](const auto& type) { return std::string(type.param); });

}  // namespace

}  // namespace kalviron
