// SPDX-License-Identifier: MIT
// The demo's workbench as a new user tries it, in tmux at 80x25: it opens a file of the folder it
// runs in, a file of wide characters, whose window keeps its right edge in one column on every
// row; scrolls to the end, takes typing, follows the terminal to 100x30 leaving no frame behind,
// and asks on Alt+X about the changed file. Several windows (the first named on the command
// line) tile, cascade, take turns and zoom;
// the status line's clock shows the local time and ticks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <regex>
#include <string>
#include <string_view>

#include "kalviron/base/unicode_text.h"
#include "support/temp_folder.h"
#include "support/tmux_session.h"
#include "support/workbench_session.h"

namespace kalviron {

namespace {

using namespace tmux_test;

// Forty lines of Japanese among ASCII, one of them wider than the window, then the end.
std::string WideText() {
    std::string text;
    for (int i = 1; i <= 40; ++i) {
        const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
        text += i == 10
                    ? n + " " + Repeat("日本語", 20) + "\n"
                    : n + " 日本語のテキスト mixed with ASCII, 幅 " + Repeat("漢字", i % 5) + "\n";
    }
    return text + "THE END 終わり\n";
}

// The cells a window's right edge is drawn with: its frame's corners and sides, its scroll bar.
bool IsEdge(std::string_view last) {
    for (std::string_view edge : {"╗", "╝", "║", "┐", "┘", "│", "▲", "▼", "■", "▒", "▓"}) {
        if (last == edge) return true;
    }
    return false;
}

// The last grapheme of a row.
std::string_view LastGrapheme(std::string_view row) {
    return row.substr(PrevGraphemeBegin(row, row.size()));
}

class WorkbenchEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!Tmux::Available()) GTEST_SKIP() << "tmux cannot run here";
        ASSERT_NO_FATAL_FAILURE(ExpectDemoThere());
        WriteFile(folder_ / "wide.txt", WideText());
        WriteFile(folder_ / "notes.txt", "plain notes\n");
    }

    // The workbench started in the folder of the files, as a user runs it, with `arguments`.
    void Start(Tmux& t, const std::string& arguments = "") {
        ASSERT_TRUE(t.StartInShell("env LANG=C.UTF-8 LC_ALL= " + Quote(kDemo) + " " + arguments,
                                   folder_.Path()));
        ASSERT_TRUE(WaitForWorkbench(t)) << t.Screen();
    }

    // File > Open (F3), the name typed into the file dialog; waits for the window's title.
    static void Open(Tmux& t, const std::string& name) {
        t.Keys("F3");
        ASSERT_TRUE(t.WaitFor("Open a File")) << t.Screen();
        t.Literal(name);
        t.Keys("Enter");
        ASSERT_TRUE(t.WaitGone("Open a File")) << t.Screen();
        ASSERT_TRUE(t.WaitFor(" " + name + " ")) << t.Screen();
    }

    // The Window menu's item of hot letter `letter`.
    static void FromWindowMenu(Tmux& t, const std::string& letter) {
        t.Keys("M-w");
        ASSERT_TRUE(t.WaitFor("Cascade")) << t.Screen();
        t.Keys(letter);
        ASSERT_TRUE(t.WaitGone("Cascade")) << t.Screen();
    }
    static bool Shown(Tmux& t, int y, const std::string& text) {
        return t.Row(y).find(text) != std::string::npos;
    }

    // A window filling the desktop of a `width` x `height` screen: on every row from the title
    // to the bottom line the right edge is the row's last cell, in column width - 1, and the
    // row is exactly `width` columns wide (a wide character drawn in the wrong cells moves it).
    static void ExpectRightEdge(Tmux& t, int width, int height) {
        const auto rows = Lines(t.Screen());
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(height)) << t.Screen();
        for (int y = 1; y < height - 1; ++y) {
            const std::string& row = rows[static_cast<std::size_t>(y)];
            EXPECT_EQ(TextWidth(row), width) << "row " << y << ": " << row;
            EXPECT_TRUE(IsEdge(LastGrapheme(row))) << "row " << y << ": " << row;
        }
    }

    TempFolder folder_;
};

TEST_F(WorkbenchEndToEnd, AWideFileScrollsTakesTypingFollowsAResizeAndAltXAsksFirst) {
    Tmux t("kvwb");
    ASSERT_NO_FATAL_FAILURE(Start(t));
    EXPECT_EQ(t.Row(0).rfind("  File  Window  Demo  Help", 0), 0u) << t.Row(0);
    EXPECT_EQ(t.Row(24).rfind(" F1 Help  F10 Menu  Alt+X Exit ", 0), 0u) << t.Row(24);

    ASSERT_NO_FATAL_FAILURE(Open(t, "wide.txt"));
    ASSERT_TRUE(t.WaitFor("02 ")) << t.Screen();
    ASSERT_NO_FATAL_FAILURE(ExpectRightEdge(t, 80, 25));

    t.Keys("C-End");  // the last line
    ASSERT_TRUE(t.WaitFor("THE END")) << t.Screen();
    EXPECT_EQ(t.Screen().find("01 "), std::string::npos) << "scrolled\n" << t.Screen();
    ASSERT_NO_FATAL_FAILURE(ExpectRightEdge(t, 80, 25));

    t.Literal("typed");
    ASSERT_TRUE(t.WaitFor("║typed")) << t.Screen();
    EXPECT_NE(t.Row(23).find('*'), std::string::npos) << "marked modified: " << t.Row(23);

    t.Resize(100, 30);
    ASSERT_TRUE(t.WaitForRow(29, "F1 Help")) << t.Screen();
    ASSERT_TRUE(t.WaitUntil([&] { return TextWidth(t.Row(1)) == 100; })) << t.Screen();
    ASSERT_NO_FATAL_FAILURE(ExpectRightEdge(t, 100, 30));
    // Nothing of the 80x25 frame is left: where its right edge stood (column 79) the window
    // now shows its top line and its text.
    const auto rows = Lines(t.Screen());
    for (int y = 1; y < 28; ++y) {
        const std::string& row = rows[static_cast<std::size_t>(y)];
        const std::size_t at = FitColumns(row, 79);
        const std::string_view cell(row.data() + at, NextGraphemeEnd(row, at) - at);
        EXPECT_FALSE(IsEdge(cell)) << "row " << y << ": " << row;
    }
    EXPECT_EQ(rows[24].find("╝"), std::string::npos) << rows[24];
    EXPECT_EQ(t.Screen().find("F1 Help"), t.Screen().rfind("F1 Help")) << "one status line";

    t.Keys("M-x");
    ASSERT_TRUE(t.WaitFor("Save changes to wide.txt?")) << t.Screen();
    t.Keys("n");
    ASSERT_TRUE(t.WaitExit()) << t.Screen();
    EXPECT_EQ(t.ExitStatus(), "0");
    ExpectTerminalRestored(t);
    EXPECT_EQ(ReadFile(folder_ / "wide.txt"), WideText()) << "No saves nothing";
}

TEST_F(WorkbenchEndToEnd, SeveralWindowsTileCascadeTakeTurnsAndZoom) {
    Tmux t("kvwb");
    ASSERT_NO_FATAL_FAILURE(Start(t, "notes.txt"));  // a file named opens at the start
    ASSERT_TRUE(t.WaitFor(" notes.txt ")) << t.Screen();
    ASSERT_NO_FATAL_FAILURE(Open(t, "wide.txt"));

    ASSERT_NO_FATAL_FAILURE(FromWindowMenu(t, "t"));  // Tile
    ASSERT_TRUE(t.WaitUntil([&] { return Shown(t, 1, "wide.txt") && Shown(t, 1, "notes.txt"); }))
        << "side by side\n"
        << t.Screen();
    ASSERT_NO_FATAL_FAILURE(FromWindowMenu(t, "a"));  // Cascade
    ASSERT_TRUE(t.WaitUntil([&] { return Shown(t, 1, "notes.txt") && Shown(t, 2, "wide.txt"); }))
        << "one over the other, every title shown\n"
        << t.Screen();
    EXPECT_NE(t.Row(2).find("═ wide.txt ═"), std::string::npos) << "the front one active";

    t.Keys("F6");  // the window behind to the front
    ASSERT_TRUE(t.WaitForRow(1, "═ notes.txt ═")) << t.Screen();
    t.Keys("F5");  // zoomed: it fills the desktop
    ASSERT_TRUE(t.WaitUntil([&] { return t.Row(2).find("wide.txt") == std::string::npos; }))
        << t.Screen();
    ASSERT_NO_FATAL_FAILURE(ExpectRightEdge(t, 80, 25));

    t.Keys("M-x");  // nothing changed: no question
    ASSERT_TRUE(t.WaitExit()) << t.Screen();
    EXPECT_EQ(t.ExitStatus(), "0");
    EXPECT_EQ(Lines(t.Screen())[0], "EXIT=0") << "the dialog of controls never ran\n" << t.Screen();
}

// The clock at the right of the status line shows the local time, within a second or two of the
// test's own, and the next second within two.
TEST_F(WorkbenchEndToEnd, TheClockShowsTheLocalTimeAndTicks) {
    Tmux t("kvwb");
    ASSERT_NO_FATAL_FAILURE(Start(t));
    static const std::regex clock(R"((\d\d):(\d\d):(\d\d)$)");
    auto shown = [&]() -> long {
        std::smatch m;
        const std::string row = t.Row(24);
        if (!std::regex_search(row, m, clock)) return -1;
        return std::stol(m[1]) * 3600 + std::stol(m[2]) * 60 + std::stol(m[3]);
    };
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ASSERT_NE(localtime_r(&now, &local), nullptr);
    const long expected = local.tm_hour * 3600L + local.tm_min * 60L + local.tm_sec;
    const long first = shown();
    ASSERT_GE(first, 0) << t.Row(24);
    const long apart = std::labs(first - expected);
    EXPECT_LE(std::min(apart, 86400 - apart), 2) << t.Row(24);
    EXPECT_TRUE(t.WaitUntil([&] { return shown() != first; }, 2500)) << t.Row(24);
    t.Keys("M-x");
    ASSERT_TRUE(t.WaitExit()) << t.Screen();
}

}  // namespace

}  // namespace kalviron
