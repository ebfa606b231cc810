// SPDX-License-Identifier: MIT
// The application object in the memory terminal: the program's screen as it opens, the shared
// data it owns, help on every control, and what the Write buttons leave for the next run.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kalviron/dialog/hex_tables.h"
#include "kalviron/dialog/kv_help.h"
#include "kalviron/dialog/t_size_collection.h"
#include "kalviron/framework/controls/message_box.h"
#include "kalviron/framework/help/help_file.h"
#include "kalviron/framework/help/help_topic.h"
#include "kalviron/framework/help/t_help_viewer.h"
#include "kalviron/framework/help/t_help_window.h"
#include "kalviron/framework/streams/t_dos_stream.h"
#include "kalviron/framework/terminal/keys.h"
#include "kalviron/framework/terminal/memory_terminal.h"
#include "kalviron/framework/views/t_desktop.h"
#include "kalviron/framework/views/t_dialog.h"
#include "kalviron/framework/views/t_menu_bar.h"
#include "kalviron/framework/views/t_status_line.h"
#include "kalviron/platform/chip_state.h"
#include "kalviron/platform/recording_processor.h"
#include "kalviron/platform/simulated_processor.h"
#include "kalviron/registers/register_access.h"
#include "kalviron/shell/t_kv_app.h"
#include "shell/golden_screen.h"
#include "support/current_folder.h"
#include "support/scoped_message_box_recorder.h"
#include "support/temp_folder.h"
#include "support/test_application.h"

namespace kalviron {

namespace {

// The program's application with a hook for tests: scripted checks run when the script reaches
// them, in whatever modal loop runs then, and every context that help is asked for is noted.
class TTestKVApp : public test_support::TProbed<TKVApp> {
  public:
    using TProbed::TProbed;

    // The help base asks this for the context of the help it opens on F1.
    std::uint16_t GetHelpCtx() override {
        const std::uint16_t context = TKVApp::GetHelpCtx();
        if (HelpInProgress && !answered_) HelpContexts.push_back(context);
        answered_ = HelpInProgress;
        return context;
    }

    // The help window open in front, if any.
    THelpWindow* HelpWindow() const {
        THelpWindow* found = nullptr;
        for (TView* v : Subviews()) {
            if (auto* w = dynamic_cast<THelpWindow*>(v)) found = w;
        }
        return found;
    }
    int HelpWindowCount() const {
        int n = 0;
        for (TView* v : Subviews()) n += dynamic_cast<THelpWindow*>(v) != nullptr ? 1 : 0;
        return n;
    }

    std::vector<std::uint16_t> HelpContexts;

  private:
    bool answered_ = false;
};

// One run of the interactive program on a memory terminal: the application object made as
// RunInteractive makes it, and DoDialog run on a script.
class ProgramRun : public test_support::ScriptedRun<TTestKVApp> {
  public:
    explicit ProgramRun(Processor& cpu, bool blocked = false, TPoint size = {80, 25})
        : ScriptedRun(size) {
        BlockRegisterAccesses = blocked;
        SetProcessor(cpu);
        Start();
    }
    ~ProgramRun() {
        app.reset();
        ClearProcessor();
        BlockRegisterAccesses = false;
    }
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    void Run() { app->DoDialog(); }
};

// The whole screen as shown: its text, then every cell's attribute.
std::string Shown(ProgramRun& run) {
    std::string shown = run.Screen();
    const TPoint size = run.terminal.Size();
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) shown.push_back(static_cast<char>(run.Attr(x, y)));
    }
    return shown;
}

// Started on a terminal below 80 by 25: a notice, no key taken, and the golden screen as soon as
// the terminal is large enough.
TEST(Program, OnATooSmallTerminalANoticeThenTheGoldenScreen) {
    RecordingProcessor cpu(ChipState{});
    ProgramRun run(cpu, /*blocked=*/true, {60, 20});
    const std::vector<std::string> notice = run.Rows();
    // Keys that would change the screen, were they taken: a bit set, a field typed into, CPU
    // Write.
    run.Text("1");
    run.Key(kbTab);
    run.Text("0A");
    run.terminal.Resize({79, 25});
    run.Key(kbAltW);
    run.terminal.Resize({80, 25});
    std::vector<std::string> rows;
    run.Probe([&] { rows = run.Rows(); });
    run.Run();
    ASSERT_EQ(notice.size(), 20u);
    for (int y = 0; y < 20; ++y) {
        std::string expected(60, ' ');
        if (y == 9) expected.replace(15, 29, "This program needs a terminal");
        if (y == 10) expected.replace(12, 36, "of at least 80 columns and 25 lines.");
        EXPECT_EQ(notice[static_cast<std::size_t>(y)], expected) << y;
    }
    ASSERT_EQ(rows.size(), 25u);
    for (int y = 0; y < 25; ++y)
        EXPECT_EQ(rows[static_cast<std::size_t>(y)], kGoldenScreen[y]) << y;
}

TEST(Program, OpensOnTheGoldenScreenUnderX) {
    RecordingProcessor cpu(ChipState{});
    cpu.State().registers[0xC0] = 0xFF;  // not seen: "-x" blocks every access
    ProgramRun run(cpu, /*blocked=*/true);
    std::vector<std::string> rows;
    run.Probe([&] { rows = run.Rows(); });
    run.Run();
    ASSERT_EQ(rows.size(), 25u);
    for (int y = 0; y < 25; ++y)
        EXPECT_EQ(rows[static_cast<std::size_t>(y)], kGoldenScreen[y]) << y;
    EXPECT_TRUE(cpu.Lines().empty());
}

TEST(Program, TitleAndNoticeInTheStatusLinesColours) {
    RecordingProcessor cpu;
    ProgramRun run(cpu, true);
    run.Probe([&] { run.app->FlushScreen(); });
    run.Run();
    const MemoryTerminal& t = run.terminal;
    const std::uint8_t normal = t.AttrAt(0, 24);  // the status line's normal text
    const std::uint8_t hotKey = t.AttrAt(1, 24);  // "F1"
    EXPECT_NE(normal, hotKey);
    EXPECT_EQ(t.AttrAt(2, 24), hotKey);
    EXPECT_EQ(t.AttrAt(4, 24), normal);  // "Help"
    for (int x = 0; x < 80; ++x) EXPECT_EQ(t.AttrAt(x, 0), normal) << "title, column " << x;
    for (int x = 40; x < 80; ++x) EXPECT_EQ(t.AttrAt(x, 24), normal) << "notice, column " << x;
    EXPECT_EQ(normal, HelpAppPaletteFor(0).At(2));
}

TEST(Program, ShowsThePresetRegistersOfTheSimulatedChip) {
    TempFolder folder;
    ChipState chip;
    chip.registers[0xC0] = 0x81;  // NC0, SUSPEND
    chip.registers[0xC1] = 0x01;  // RPL
    chip.registers[0xC5] = 0x12;
    chip.registers[0xC6] = 0x34;  // region 1: 123000, " 32K"
    chip.registers[0xCE] = 0xFE;
    chip.registers[0xCF] = 0x0F;  // region 4: FE0000, "  4G"
    const EncodedChipState bytes = EncodeChipState(chip);
    WriteFile(folder / "state", std::string(bytes.begin(), bytes.end()));
    SimulatedProcessor cpu({folder / "state", false, folder / "trace"});
    ProgramRun run(cpu);
    std::vector<std::string> rows;
    run.Probe([&] { rows = run.Rows(); });
    run.Run();
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[6],
              "░░░░░░░║  [1] NC0         Non Cache 1    8K        ▲    ┌─CPU──────┐    ║░░░░░░░");
    EXPECT_EQ(rows[7],
              "░░░░░░░║  [0] NC1           123000      16K        ■    │   Read  ▄│    ║░░░░░░░");
    EXPECT_EQ(rows[8],
              "░░░░░░░║  [0] A20M                      32K        ▼    │  ▀▀▀▀▀▀▀▀│    ║░░░░░░░");
    EXPECT_EQ(rows[13],
              "░░░░░░░║  [1] SUSPEND                                   │   Read  ▄│    ║░░░░░░░");
    EXPECT_EQ(rows[14],
              "░░░░░░░║  [1] RPL         Non Cache 3  disabled    ▲    │  ▀▀▀▀▀▀▀▀│    ║░░░░░░░");
    EXPECT_EQ(rows[19],
              "░░░░░░░║                    FE0000      32M        ■       ▀▀▀▀▀▀▀▀     ║░░░░░░░");
    EXPECT_EQ(rows[20],
              "░░░░░░░║                                 4G        ▼                    ║░░░░░░░");
    // Reading is all that opening did.
    EXPECT_EQ(ReadFile(folder / "trace").substr(0, 19), "out 22 c0\nin 23 81\n");
}

// What the CPU Write button sends is what the next run of the program shows.
TEST(Program, CpuWriteReachesTheNextRun) {
    TempFolder folder;
    const SimulatedProcessorFiles files{folder / "state", false, folder / "trace"};
    {
        SimulatedProcessor cpu(files);
        ProgramRun run(cpu);
        run.Text("1");   // NC0
        run.Key(kbTab);  // region 1
        run.Text("ABC000");
        run.Key(kbTab);
        run.Key(kbDown, 3);  // " 16K"
        run.Key(kbAltW);
        run.Key(kbEsc);
        run.Run();
    }
    const std::string trace = ReadFile(folder / "trace");
    EXPECT_NE(
        trace.find("cli\ncr0 read 00000010\ncr0 write 40000010\ninvd\nout 22 c0\nout 23 01\n"),
        std::string::npos)
        << trace;
    SimulatedProcessor cpu(files);
    ProgramRun run(cpu);
    std::vector<std::string> rows;
    run.Probe([&] { rows = run.Rows(); });
    run.Run();
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_NE(rows[6].find("[1] NC0"), std::string::npos) << rows[6];
    EXPECT_NE(rows[7].find("ABC000"), std::string::npos) << rows[7];
    EXPECT_NE(rows[8].find(" 16K"), std::string::npos) << rows[8];
}

// The processor's warnings reach the user in a box over the dialog, once each, after the frame
// they would otherwise vanish under: a damaged state file when the dialog opens, one that cannot
// be written at the first CPU Write.
TEST(Program, ProcessorWarningsAreShownOnceInABoxOverTheDialog) {
    struct Case {
        const char* what;
        bool damaged;          // else the state's folder is missing: it cannot be written
        std::string expected;  // the text, after the folder's path
    };
    const Case cases[] = {
        {"damaged", true, "/state unusable (wrong size), the processor starts from reset."},
        {"unwritable", false, "/missing/state cannot be written (No such file or directory)."},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string path = c.damaged ? folder / "state" : folder / "missing/state";
        if (c.damaged) WriteFile(path, "damaged");
        SimulatedProcessor cpu({path, false, ""});
        ProgramRun run(cpu);
        cpu.SetWarningHandler([&](std::string_view warning) { run.app->Warn(warning); });
        struct Shown {
            std::string text;
            std::uint16_t flags;
            std::string dialogTitleRow;  // as the terminal showed it then
        };
        std::vector<Shown> shown;
        const MessageBoxHandler previous =
            SetMessageBoxHandler([&](std::string_view text, std::uint16_t flags) {
                shown.push_back({std::string(text), flags, run.terminal.Utf8Row(4)});
                return cmOK;
            });
        run.Text("1");    // NC0 set: a state that differs from the chip at reset
        run.Key(kbAltW);  // CPU Write, twice
        run.Key(kbAltW);
        run.Key(kbEsc);
        run.Run();
        SetMessageBoxHandler(previous);

        ASSERT_EQ(shown.size(), 1u) << c.what;
        EXPECT_EQ(shown[0].text, "Processor state file " + folder.Path() + c.expected) << c.what;
        EXPECT_EQ(shown[0].flags, mfWarning | mfOKButton) << c.what;
        EXPECT_NE(shown[0].dialogTitleRow.find("Edit Cache Configuration Registers"),
                  std::string::npos)
            << c.what << ": " << shown[0].dialogTitleRow;
    }
}

TEST(Program, OwnsTheSharedDataFromConstructionToDestruction) {
    HexArray.fill(0);
    HexStrArray.fill(0);
    RecordingProcessor cpu;
    {
        ProgramRun run(cpu);
        ASSERT_NE(NCSizes, nullptr);
        EXPECT_EQ(NCSizes->Count(), 16);
        EXPECT_EQ(StrOf(static_cast<PString>(NCSizes->At(15))), "  4G");
        EXPECT_EQ(HexArray['f' - '0'], 15);
        EXPECT_EQ(HexStrArray[10], 'A');
        run.Key(kbEsc);
        run.Run();
        EXPECT_EQ(NCSizes->Count(), 16) << "the dialog's lists never dispose it";
    }
    EXPECT_EQ(NCSizes, nullptr);  // the sanitized build checks that its strings were freed
}

TEST(Program, StatusLineHasOneKeyForEveryContext) {
    RecordingProcessor cpu;
    ProgramRun run(cpu);
    ASSERT_NE(StatusLine, nullptr);
    const TStatusDef* def = StatusLine->Defs.get();
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->Min, 0);
    EXPECT_EQ(def->Max, 0xFFFF);
    EXPECT_EQ(def->Next, nullptr);
    ASSERT_NE(def->Items, nullptr);
    EXPECT_EQ(def->Items->Text, "~F1~ Help");
    EXPECT_EQ(def->Items->KeyCode, kbF1);
    EXPECT_EQ(def->Items->Command, cmHelp);
    EXPECT_EQ(def->Items->Next, nullptr);
    EXPECT_EQ(run.app->HFileName.str(), "KALVIRON.HLP");
    EXPECT_EQ(run.app->HelpCommandNumber, 0);
}

TEST(Program, TitleAndNoticeKeepTheirPlacesOnALargerScreen) {
    RecordingProcessor cpu;
    ProgramRun run(cpu, true, {100, 30});
    std::vector<std::string> rows;
    run.Probe([&] { rows = run.Rows(); });
    run.Run();
    ASSERT_EQ(rows.size(), 30u);
    EXPECT_TRUE(rows[0].starts_with(GoldenTitleRow())) << rows[0];
    // Row 24 is desktop now; the notice still starts at column 40 (each "░" is 3 bytes here).
    std::string pattern;
    for (int i = 0; i < 40; ++i) pattern += "░";
    EXPECT_EQ(rows[24].substr(0, pattern.size()), pattern) << rows[24];
    EXPECT_EQ(rows[24].substr(pattern.size(), 35), "(c) The KALVIRON utility developers");
    EXPECT_EQ(rows[29].rfind(" F1 Help", 0), 0u) << rows[29];
}

// The menu bar is empty and under the title: F10 and clicks on the top row do nothing, and Alt
// with a letter is the dialog's (Alt+F: the FLUSH check box, Alt+W: CPU Write).
TEST(Program, TheTopRowTakesNoMenuKeysAndAltLettersStayTheDialogs) {
    RecordingProcessor cpu;
    ProgramRun run(cpu);
    ASSERT_NE(MenuBar, nullptr);
    EXPECT_TRUE(MenuBar->Menu().empty());
    std::vector<std::string> untouched;
    run.Key(kbF10);
    for (int x : {0, 3, 40, 79}) run.terminal.PushMouseClick({x, 0});
    run.Probe([&] { untouched = run.Rows(); });
    run.Key(kbAltF);
    run.Text("1");
    std::string flush;
    TCursorState cursor;
    run.Probe([&] {
        flush = run.Row(10);
        cursor = run.terminal.Cursor();
    });
    run.Run();
    ASSERT_EQ(untouched.size(), 25u);
    for (int y = 0; y < 25; ++y)
        EXPECT_EQ(untouched[static_cast<std::size_t>(y)], kGoldenScreen[y]) << y;
    EXPECT_NE(flush.find("║  [1] FLUSH "), std::string::npos) << flush;
    EXPECT_EQ(cursor.Where, (TPoint{11, 10})) << cursor.Where.x << "," << cursor.Where.y;
}

// Help in a folder of its own, with a help file whose topics name their contexts.
class ProgramHelp : public test_support::InFreshFolderTest {
  protected:
    void WriteHelpFileHere() {
        std::vector<std::unique_ptr<THelpTopic>> topics;
        std::vector<THelpFileTopic> entries;
        for (std::uint16_t c = 0; c <= 10; ++c) {
            topics.push_back(std::make_unique<THelpTopic>());
            topics.back()->AddParagraph("Topic number " + std::to_string(c), 0);
            entries.emplace_back(c, topics.back().get());
        }
        TDosStream out("KALVIRON.HLP", stCreate);
        ASSERT_TRUE(WriteHelpFile(out, entries));
    }
};

TEST_F(ProgramHelp, F1ShowsTheContextOfTheFocusedControl) {
    WriteHelpFileHere();
    RecordingProcessor cpu;
    ProgramRun run(cpu, true);
    std::vector<int> shown;  // the context of the help window that F1 opened
    auto help = [&] {
        run.Key(kbF1);
        run.Probe([&] {
            THelpWindow* w = run.app->HelpWindow();
            shown.push_back(w != nullptr ? w->Viewer->Context() : -1);
            if (w != nullptr) {
                const std::string screen = run.Screen();
                const std::string topic = "Topic number " + std::to_string(w->Viewer->Context());
                EXPECT_NE(screen.find(topic), std::string::npos) << screen;
            }
        });
        run.Key(kbEsc);  // closes the help window, not the dialog
    };
    help();              // the check boxes, on NC0
    run.Key(kbDown, 8);  // RPL, a bit of CCR1
    help();
    run.Key(kbTab);  // region 1's start address
    help();
    run.Key(kbTab);  // its list
    help();
    run.Key(kbTab, 2);  // region 2's list
    help();
    run.Key(kbAlt3);  // region 3's start address
    help();
    run.Key(kbTab);
    help();
    run.Key(kbAlt4);
    help();
    run.Key(kbTab);
    help();
    run.Key(kbTab);  // CPU Read
    help();
    run.Key(kbShiftTab, 11);  // round to Quit
    help();
    bool dialogOpen = false;
    run.Probe([&] { dialogOpen = DeskTop->Current != nullptr; });
    run.Run();
    EXPECT_EQ(shown, (std::vector<int>{hcCCR0, hcCCR0, hcNCR1, hcNCR1, hcNCR2, hcNCR3, hcNCR3,
                                       hcNCR4, hcNCR4, hcIndex, hcIndex}));
    EXPECT_EQ(run.app->HelpContexts,
              (std::vector<std::uint16_t>{5, 5, 7, 7, 8, 9, 9, 10, 10, 0, 0}));
    EXPECT_TRUE(dialogOpen);
}

// Each screen on the way, as the program draws it piece by piece when views open and close,
// is cell for cell (characters and colours) what drawing the whole screen afresh gives.
TEST_F(ProgramHelp, EveryScreenIsWhatAFullRedrawShows) {
    WriteHelpFileHere();
    RecordingProcessor cpu;
    ProgramRun run(cpu);
    auto cells = [&] {
        run.app->FlushScreen();
        std::vector<std::pair<char, std::uint8_t>> all;
        for (int y = 0; y < 25; ++y) {
            for (int x = 0; x < 80; ++x) {
                all.emplace_back(run.terminal.CharAt(x, y), run.terminal.AttrAt(x, y));
            }
        }
        return all;
    };
    int checked = 0;
    // `shows` is a text on the screen at that point, `hides` one that is not.
    auto check = [&](std::string shows, std::string hides) {
        run.Probe([&, shows, hides] {
            const std::string screen = run.Screen();
            EXPECT_NE(screen.find(shows), std::string::npos) << screen;
            EXPECT_EQ(screen.find(hides), std::string::npos) << screen;
            const auto shown = cells();
            run.app->Redraw();
            EXPECT_EQ(shown, cells()) << "showing " << shows;
            ++checked;
        });
    };
    const std::string message = "Non cache starting address must be a multiple of 4k";
    check("Edit Cache Configuration Registers", "Topic number");
    run.Key(kbF1);
    check("Topic number 5", message);
    run.Key(kbEsc);
    check("Non Cache 4", "Topic number");
    run.Key(kbTab);
    run.Text("12345");
    run.Key(kbAltW);
    check(message, "Topic number");
    run.Key(kbEnter);
    check("Non Cache 4", message);
    run.Run();
    EXPECT_EQ(checked, 5);
}

TEST_F(ProgramHelp, F1InTheHelpWindowOpensNoSecondOne) {
    WriteHelpFileHere();
    RecordingProcessor cpu;
    ProgramRun run(cpu, true);
    int windows = -1;
    run.Key(kbF1);
    run.Key(kbF1);
    run.Probe([&] { windows = run.app->HelpWindowCount(); });
    run.Key(kbEsc);
    run.Run();
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(run.app->HelpContexts, std::vector<std::uint16_t>{hcCCR0});
}

TEST_F(ProgramHelp, F1OverAValidationMessageShowsTheIndexAboveIt) {
    WriteHelpFileHere();
    RecordingProcessor cpu;
    ProgramRun run(cpu);
    run.Key(kbTab);
    run.Text("12345");
    run.Key(kbAltW);  // the real message box opens and waits
    run.Key(kbF1);
    int context = -1;
    run.Probe([&] {
        THelpWindow* w = run.app->HelpWindow();
        context = w != nullptr ? w->Viewer->Context() : -1;
    });
    run.Key(kbEsc);  // the help window
    bool messageStillThere = false;
    run.Probe([&] {
        messageStillThere =
            run.Screen().find("Non cache starting address must be a multiple of 4k") !=
            std::string::npos;
    });
    run.Key(kbEnter);  // its OK
    run.Run();
    EXPECT_EQ(context, hcIndex);
    EXPECT_TRUE(messageStillThere);
    EXPECT_EQ(cpu.Lines().size(), 20u) << "the opening's reads only";
}

TEST_F(ProgramHelp, WithoutAHelpFileF1SaysSoAndTheDialogGoesOn) {
    RecordingProcessor cpu;
    ProgramRun run(cpu, true);
    ScopedMessageBoxRecorder boxes;
    run.Key(kbF1);
    run.Key(kbTab);
    run.Key(kbF1);
    bool dialogOpen = false;
    run.Probe(
        [&] { dialogOpen = DeskTop->Current != nullptr && run.app->HelpWindow() == nullptr; });
    run.Run();
    ASSERT_EQ(boxes.Count(), 2u);
    for (const auto& call : boxes.Calls()) {
        EXPECT_EQ(call.Text, "Could not open help file.");
        EXPECT_EQ(call.Flags, mfError | mfOKButton);
    }
    EXPECT_TRUE(dialogOpen);
}

// A message box and the help window wait while the terminal is too small (the keys meant for
// them are not taken) and come back as they were, cell for cell.
TEST_F(ProgramHelp, MessageBoxAndHelpWindowWaitWhileTheTerminalIsTooSmall) {
    RecordingProcessor cpu;
    ProgramRun run(cpu, true);
    std::vector<std::string> before;
    std::vector<std::string> after;
    auto shrinkAndGrow = [&] {
        run.Probe([&] { before.push_back(Shown(run)); });
        run.terminal.Resize({60, 20});
        run.Key(kbEnter);
        run.Key(kbTab);
        run.terminal.Resize({80, 25});
        run.Probe([&] { after.push_back(Shown(run)); });
    };
    run.Key(kbF1);  // no help file yet: a message box says so
    shrinkAndGrow();
    run.Key(kbEnter);
    bool boxClosed = false;
    run.Probe([&] {
        boxClosed = run.Screen().find("Could not open help file.") == std::string::npos;
        WriteHelpFileHere();
    });
    run.Key(kbF1);
    shrinkAndGrow();
    bool helpOpen = false;
    run.Probe([&] { helpOpen = run.app->HelpWindow() != nullptr; });
    run.Key(kbEsc);
    run.Run();
    ASSERT_EQ(before.size(), 2u);
    EXPECT_NE(before[0].find("Could not open help file."), std::string::npos) << before[0];
    EXPECT_NE(before[1].find("Topic number 5"), std::string::npos) << before[1];
    EXPECT_EQ(after, before);
    EXPECT_TRUE(boxClosed);
    EXPECT_TRUE(helpOpen);
}

// Esc, which ends the dialog, ends the program while the terminal is too small, whatever is
// open in front of the dialog.
TEST_F(ProgramHelp, EscWhileTheTerminalIsTooSmallEndsTheProgram) {
    RecordingProcessor cpu;
    ProgramRun run(cpu, true);
    run.Key(kbF1);  // a message box over the dialog
    run.terminal.Resize({40, 10});
    run.Key(kbEsc);
    run.terminal.Resize({80, 25});
    bool reached = false;
    run.Probe([&] { reached = true; });
    run.Run();
    EXPECT_FALSE(reached);
    EXPECT_TRUE(run.app->EventsEnded());
}

}  // namespace

}  // namespace kalviron
