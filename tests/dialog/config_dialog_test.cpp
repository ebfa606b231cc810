// SPDX-License-Identifier: MIT
// The configuration dialog as the user meets it: its controls, the focus, the keys, and the
// CPU buttons end to end on a recorded processor.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "dialog/dialog_harness.h"
#include "kalviron/dialog/file_buttons.h"
#include "kalviron/dialog/kv_commands.h"
#include "kalviron/dialog/kv_help.h"
#include "kalviron/dialog/regs_buttons.h"
#include "kalviron/dialog/t_binary_check_boxes.h"
#include "kalviron/dialog/t_group_box.h"
#include "kalviron/dialog/t_nc_start_line.h"
#include "kalviron/dialog/t_size_list_box.h"
#include "kalviron/framework/controls/message_box.h"
#include "kalviron/framework/controls/t_button.h"
#include "kalviron/framework/controls/t_check_boxes.h"
#include "kalviron/framework/controls/t_label.h"
#include "kalviron/framework/controls/t_scroll_bar.h"
#include "kalviron/framework/views/t_frame.h"
#include "support/scoped_message_box_recorder.h"

namespace kalviron {

namespace {

using namespace dialog_test;

// What no screen shows: the help contexts, the links, the hot keys and the commands of the 25
// controls, in the order that is both the tab order and the record's. Where each control stands
// and what it shows, the golden screen pins.
TEST(ConfigDialog, TwentyFiveControlsWithTheirHelpContextsLinksAndCommands) {
    ConfigDialogRun run;
    run.Open();
    TDialog& d = *run.dialog;
    EXPECT_EQ(d.HelpCtx, hcIndex);
    ASSERT_EQ(d.Subviews().size(), 26u);  // the window's frame, then the 25 controls
    ASSERT_EQ(run.Control(0), static_cast<TView*>(d.Frame));

    // The check boxes and each region's start field and list have a help context; every other
    // control has none (the dialog's own is shown then).
    std::vector<std::uint16_t> helpCtx(26, hcNoContext);
    helpCtx[static_cast<std::size_t>(ctl::kChecks)] = hcCCR0;
    for (int r = 0; r < 4; ++r) {
        const auto context = static_cast<std::uint16_t>(hcNCR1 + r);
        helpCtx[static_cast<std::size_t>(ctl::kStart[r])] = context;
        helpCtx[static_cast<std::size_t>(ctl::kList[r])] = context;
    }
    for (int i = 1; i < 26; ++i) {
        TView* v = run.Control(i);
        ASSERT_NE(v, nullptr) << i;
        EXPECT_EQ(v->HelpCtx, helpCtx[static_cast<std::size_t>(i)]) << i;
    }

    auto* checks = dynamic_cast<TBinaryCheckBoxes*>(run.Control(ctl::kChecks));
    ASSERT_NE(checks, nullptr);
    EXPECT_EQ(checks->Strings,
              (std::vector<std::string>{"~N~C0", "N~C~1", "~A~20M", "~K~EN", "~F~LUSH", "~B~ARB",
                                        "C~O~", "~S~USPEND", "R~P~L"}));
    auto* checksLabel = dynamic_cast<TLabel*>(run.Control(ctl::kChecksLabel));
    ASSERT_NE(checksLabel, nullptr);
    EXPECT_EQ(StrOf(checksLabel->Text), "CCR0, CCR1:");
    EXPECT_EQ(checksLabel->Link, checks);
    for (int r = 0; r < 4; ++r) {
        auto* start = dynamic_cast<TNCStartLine*>(run.Control(ctl::kStart[r]));
        auto* label = dynamic_cast<TLabel*>(run.Control(ctl::kStartLabel[r]));
        auto* list = dynamic_cast<TSpecialListBox*>(run.Control(ctl::kList[r]));
        auto* bar = dynamic_cast<TScrollBar*>(run.Control(ctl::kScrollBar[r]));
        ASSERT_TRUE(start && label && list && bar) << r;
        EXPECT_EQ(StrOf(label->Text), "Non Cache ~" + std::to_string(r + 1) + "~");
        EXPECT_EQ(label->Link, start);
        EXPECT_EQ(list->VScrollBar, bar);
        EXPECT_EQ(list->NumCols, 1);
        EXPECT_EQ(list->List(), NCSizes);
    }
    struct ButtonExpect {
        int index;
        const char* title;
        std::uint16_t command;
    };
    const ButtonExpect buttons[] = {
        {ctl::kCpuRead, "~R~ead", cmReadRegs}, {ctl::kCpuWrite, "~W~rite", cmWriteRegs},
        {ctl::kFileRead, "Read", cmReadFile},  {ctl::kFileWrite, "Write", cmWriteFile},
        {ctl::kQuit, "Quit", cmCancel},
    };
    for (const ButtonExpect& b : buttons) {
        auto* button = dynamic_cast<TButton*>(run.Control(b.index));
        ASSERT_NE(button, nullptr) << b.title;
        EXPECT_EQ(StrOf(button->Title), b.title);
        EXPECT_EQ(button->Command, b.command);
        EXPECT_EQ(button->Flags, bfNormal);
    }
    EXPECT_NE(dynamic_cast<TReadRegsButton*>(run.Control(ctl::kCpuRead)), nullptr);
    EXPECT_NE(dynamic_cast<TWriteRegsButton*>(run.Control(ctl::kCpuWrite)), nullptr);
    EXPECT_NE(dynamic_cast<TReadFileButton*>(run.Control(ctl::kFileRead)), nullptr);
    EXPECT_NE(dynamic_cast<TWriteFileButton*>(run.Control(ctl::kFileWrite)), nullptr);
    EXPECT_NE(dynamic_cast<TGroupBox*>(run.Control(ctl::kCpuBox)), nullptr);
    EXPECT_NE(dynamic_cast<TGroupBox*>(run.Control(ctl::kFileBox)), nullptr);
    EXPECT_EQ(d.DataSize(), sizeof(TKVDialogRec));
}

TEST(ConfigDialog, TabVisitsTheControlsInOrderAndWraps) {
    ConfigDialogRun run;
    std::vector<int> visited;
    auto note = [&] { visited.push_back(run.CurrentIndex()); };
    run.Probe(note);
    for (int i = 0; i < 14; ++i) {
        run.Key(kbTab);
        run.Probe(note);
    }
    // And back.
    run.Key(kbShiftTab);
    run.Probe(note);
    run.Key(kbShiftTab);
    run.Probe(note);
    run.Run();
    const std::vector<int> expected = {
        ctl::kChecks,   ctl::kStart[0],  ctl::kList[0],   ctl::kStart[1], ctl::kList[1],
        ctl::kStart[2], ctl::kList[2],   ctl::kStart[3],  ctl::kList[3],  ctl::kCpuRead,
        ctl::kCpuWrite, ctl::kFileRead,  ctl::kFileWrite, ctl::kQuit,     ctl::kChecks,
        ctl::kQuit,     ctl::kFileWrite,
    };
    EXPECT_EQ(visited, expected);
}

TEST(ConfigDialog, ZeroAndOneSetTheSelectedBitOnly) {
    ConfigDialogRun run(ChipWith({{0xC1, 0xFE}}));  // CCR1 bits 1-7: no check boxes of their own
    std::vector<std::uint16_t> checks;
    auto note = [&] { checks.push_back(run.Data().Checks); };
    run.Text("1");  // NC0 set
    run.Probe(note);
    run.Text("1");  // already set: nothing
    run.Probe(note);
    run.Key(kbDown, 8);  // RPL
    run.Text("1");
    run.Probe(note);
    run.Text("0");
    run.Probe(note);
    run.Text("0");  // already clear
    run.Probe(note);
    run.Key(kbUp, 8);
    run.Text("0");
    run.Probe(note);
    run.Key(kbSpace);  // space keeps toggling
    run.Probe(note);
    run.Probe([&] { EXPECT_EQ(run.CurrentIndex(), ctl::kChecks) << "a digit moved the focus"; });
    run.Run();
    EXPECT_EQ(checks,
              (std::vector<std::uint16_t>{0xFE01, 0xFE01, 0xFF01, 0xFE01, 0xFE01, 0xFE00, 0xFE01}));
}

// Each bit shows itself between the brackets: "0" as the icon has it, "1" where it is set.
TEST(ConfigDialog, BitCheckBoxesShowEachBitAsADigit) {
    ConfigDialogRun run(ChipWith({{0xC0, 0x81}, {0xC1, 0x01}}));  // NC0, SUSPEND; RPL
    std::vector<std::string> shown;
    run.Probe([&] {
        const TPoint at = run.Control(ctl::kChecks)->MakeGlobal({0, 0});
        for (int item = 0; item < 9; ++item) {
            shown.push_back(run.terminal.Utf8Cells(at.x, at.y + item, 5));
        }
    });
    run.Run();
    EXPECT_EQ(shown, (std::vector<std::string>{" [1] ", " [0] ", " [0] ", " [0] ", " [0] ", " [0] ",
                                               " [0] ", " [1] ", " [1] "}));
}

TEST(ConfigDialog, DigitsOutsideTheBitsAndTheFieldsAreLabelHotKeys) {
    ConfigDialogRun run;
    std::vector<int> focus;
    auto note = [&] { focus.push_back(run.CurrentIndex()); };
    run.Key(kbTab, 2);  // region 1's list
    run.Text("1");
    run.Probe(note);
    run.Text("1");  // in the field the digit is text
    run.Probe([&] {
        note();
        EXPECT_EQ(static_cast<TInputLine*>(run.Control(ctl::kStart[0]))->Data, "1");
    });
    run.Key(kbShiftTab);  // the bits
    run.Key(kbShiftTab);  // Quit
    run.Text("3");
    run.Probe(note);
    run.Key(kbShiftTab, 3);  // CPU Write
    run.Text("1");
    run.Probe(note);
    run.Key(kbAlt4);  // Alt+digit works from anywhere
    run.Probe(note);
    run.Run();
    EXPECT_EQ(focus, (std::vector<int>{ctl::kStart[0], ctl::kStart[0], ctl::kStart[2],
                                       ctl::kStart[0], ctl::kStart[3]}));
}

TEST(ConfigDialog, CpuReadReplacesEveryValue) {
    ChipState chip = ChipWith({{0xC0, 0x81},
                               {0xC1, 0xFF},
                               {0xC5, 0x12},
                               {0xC6, 0x34},
                               {0xC8, 0x56},
                               {0xC9, 0x7A},
                               {0xCB, 0x9B},
                               {0xCC, 0xCF},
                               {0xCE, 0xFE},
                               {0xCF, 0x01}});
    ConfigDialogRun run;
    run.Open();  // all zero
    run.Probe([&] { run.cpu.State() = chip; });
    run.Key(kbAltR);
    TKVDialogRec after{};
    run.Probe([&] { after = run.Data(); });
    run.Run();
    EXPECT_EQ(after.Checks, 0xFF81);
    EXPECT_EQ(after.NC1, 0x123);
    EXPECT_EQ(after.Size1, 4);
    EXPECT_EQ(after.NC2, 0x567);
    EXPECT_EQ(after.Size2, 10);
    EXPECT_EQ(after.NC3, 0x9BC);
    EXPECT_EQ(after.Size3, 15);
    EXPECT_EQ(after.NC4, 0xFE0);
    EXPECT_EQ(after.Size4, 1);
    EXPECT_EQ(static_cast<TInputLine*>(run.Control(ctl::kStart[1]))->Data, "567000");
    // Reading only reads: ten index writes and ten data reads.
    ASSERT_EQ(run.cpu.Lines().size(), 20u);
    EXPECT_EQ(run.cpu.Lines()[0], "out 22 c0");
    EXPECT_EQ(run.cpu.Lines()[1], "in 23 81");
}

TEST(ConfigDialog, CpuWriteWithOneBadAddressShowsItsMessageAndTouchesNothing) {
    ConfigDialogRun run;
    ScopedMessageBoxRecorder boxes;
    run.Key(kbTab);  // region 1's start
    run.Text("G00000");
    run.Key(kbAlt4);
    run.Text("12345");
    run.Key(kbAltW);
    // A hot key presses the button without focusing it, and the refusal moves no focus.
    run.Probe([&] { EXPECT_EQ(run.CurrentIndex(), ctl::kStart[3]); });
    run.Run();
    ASSERT_EQ(boxes.Count(), 1u);  // region 4's field is asked first, and alone
    EXPECT_EQ(boxes.Calls()[0].Text, kNot4KMessage);
    EXPECT_EQ(boxes.Calls()[0].Flags, mfError | mfOKButton);
    EXPECT_TRUE(run.cpu.Lines().empty());
}

TEST(ConfigDialog, CpuWriteSendsTheDialogsValuesWithTheCacheSafeSequence) {
    ConfigDialogRun run(ChipWith({{0xC1, 0xFE}}));
    run.Text("1");  // NC0
    run.Key(kbDown, 8);
    run.Text("1");  // RPL
    run.Key(kbTab);
    run.Text("abc000");  // region 1 start, lower case
    run.Key(kbTab);
    run.Key(kbDown, 4);  // " 32K"
    run.Key(kbAlt4);
    run.Text("fff000");
    run.Key(kbTab);
    run.Key(kbCtrlPgDn);  // "  4G"
    run.Key(kbAltW);
    run.Probe([&] {
        // Validation normalised the text, without a redraw the data is the same.
        EXPECT_EQ(static_cast<TInputLine*>(run.Control(ctl::kStart[0]))->Data, "ABC000");
    });
    run.Run();
    const std::vector<std::string> expected = {
        "cli",
        "cr0 read 00000010",
        "cr0 write 40000010",
        "invd",
        "out 22 c0",
        "out 23 01",
        "out 22 c1",
        "out 23 01",
        "out 22 c5",
        "out 23 ab",
        "out 22 c6",
        "out 23 c4",
        "out 22 c8",
        "out 23 00",
        "out 22 c9",
        "out 23 00",
        "out 22 cb",
        "out 23 00",
        "out 22 cc",
        "out 23 00",
        "out 22 ce",
        "out 23 ff",
        "out 22 cf",
        "out 23 ff",
        "cr0 read 40000010",
        "cr0 write 00000010",
        "sti",
    };
    EXPECT_EQ(run.cpu.Lines(), expected);
    EXPECT_EQ(run.cpu.State().registers[0xC1], 0x01);  // bits 1-7 of CCR1 dropped
}

TEST(ConfigDialog, CpuWriteUnderBlockedAccessWritesNothing) {
    ConfigDialogRun run(ChipWith({{0xC0, 0x55}}));
    run.Open();
    BlockRegisterAccesses = true;
    run.Text("0");
    run.Key(kbAltW);
    run.Key(kbAltR);  // reads zeros
    TKVDialogRec after{};
    run.Probe([&] { after = run.Data(); });
    run.Run();
    BlockRegisterAccesses = false;
    EXPECT_TRUE(run.cpu.Lines().empty());
    EXPECT_EQ(run.cpu.State().registers[0xC0], 0x55);
    EXPECT_EQ(after.Checks, 0);
}

TEST(ConfigDialog, QuitEscAndTheCloseIconEndItWithoutWriting) {
    struct Case {
        const char* what;
        std::function<void(ConfigDialogRun&)> close;
    };
    const Case cases[] = {
        {"Esc", [](ConfigDialogRun& r) { r.Key(kbEsc); }},
        {"Quit by click", [](ConfigDialogRun& r) { r.Click(53, 14); }},
        {"Quit by space", [](ConfigDialogRun& r) { r.Key(kbShiftTab, 2), r.Key(kbSpace); }},
        {"close icon", [](ConfigDialogRun& r) { r.Click(3, 0); }},
    };
    for (const Case& c : cases) {
        ConfigDialogRun run;
        ScopedMessageBoxRecorder boxes;
        run.Key(kbTab);
        run.Text("12345");  // invalid, but nobody asks when cancelling
        c.close(run);
        bool closed = true;
        run.Probe([&] { closed = false; });
        EXPECT_EQ(run.Run(), cmCancel) << c.what;
        EXPECT_TRUE(closed) << c.what;
        EXPECT_EQ(boxes.Count(), 0u) << c.what;
        EXPECT_TRUE(run.cpu.Lines().empty()) << c.what;
    }
}

TEST(ConfigDialog, LoadingTwiceKeepsTheSharedList) {
    ConfigDialogRun run;
    run.Open();
    TSizeCollection* shared = NCSizes;
    TKVDialogRec rec = run.Data();
    rec.Size3 = 7;
    run.Load(rec);
    run.Load(rec);
    EXPECT_EQ(NCSizes, shared);
    EXPECT_EQ(shared->Count(), 16);
    EXPECT_EQ(run.Data().Size3, 7);
    const TSizeCollection* choices = run.Data().Size3Choices;  // by value: the field is packed
    EXPECT_EQ(choices, shared);
    run.dialog.reset();  // destroying the dialog leaves the list alone
    EXPECT_EQ(shared->Count(), 16);
}

// Group boxes in a dialog on the desktop, drawn, and the text of the dialog's cells.
struct GroupBoxScreen {
    ConfigDialogRun run;
    TDialog* shown = nullptr;

    explicit GroupBoxScreen(std::initializer_list<std::pair<TRect, const char*>> boxes) {
        auto d = std::make_unique<TDialog>(TRect(0, 0, 30, 8), "Boxes");
        for (const auto& [bounds, title] : boxes)
            d->Insert(std::make_unique<TGroupBox>(bounds, title));
        shown = DeskTop->Insert(std::move(d));
        run.Row(0);  // draws
    }
    TPoint At() const { return shown->Origin + DeskTop->Origin; }
    std::string Cells(int x, int y, int w) {
        return run.terminal.Utf8Cells(At().x + x, At().y + y, w);
    }
};

TEST(GroupBox, DrawsItsFrameAndALongTitleOverTheCorner) {
    GroupBoxScreen screen({{TRect(2, 2, 10, 6), "Box"},
                           {TRect(12, 2, 20, 6), "LongTitle"},  // 9 > 8 - 3
                           {TRect(22, 2, 28, 6), ""}});
    EXPECT_EQ(screen.Cells(2, 2, 8), "┌─Box──┐");
    EXPECT_EQ(screen.Cells(2, 3, 8), "│      │");
    EXPECT_EQ(screen.Cells(2, 4, 8), "│      │");
    EXPECT_EQ(screen.Cells(2, 5, 8), "└──────┘");
    EXPECT_EQ(screen.Cells(12, 2, 9), "┌─LongTi ");  // cut at the box's right edge, corner covered
    EXPECT_EQ(screen.Cells(12, 5, 8), "└──────┘");
    EXPECT_EQ(screen.Cells(22, 2, 6), "┌────┐");
    // The box draws in the dialog's colour 1, its passive frame colour, like the dialog's own
    // frame when another window is in front.
    EXPECT_EQ(screen.run.terminal.AttrAt(screen.At().x + 2, screen.At().y + 2),
              screen.shown->MapColor(1));
    EXPECT_NE(screen.shown->MapColor(1), screen.shown->MapColor(2));
}

// The bottom line is drawn after the top one, so a box one row high shows only its bottom line,
// the title covered; two rows high it is top and bottom with no sides.
TEST(GroupBox, LowBoxesDrawTheBottomLineLast) {
    GroupBoxScreen screen({{TRect(2, 2, 10, 3), "Box"}, {TRect(12, 2, 20, 4), "Box"}});
    EXPECT_EQ(screen.Cells(2, 2, 8), "└──────┘");
    EXPECT_EQ(screen.Cells(12, 2, 8), "┌─Box──┐");
    EXPECT_EQ(screen.Cells(12, 3, 8), "└──────┘");
}

}  // namespace

}  // namespace kalviron
