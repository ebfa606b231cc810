// SPDX-License-Identifier: MIT
// The program's enabled commands, and menus that follow them: drawn disabled, skipped, not sent
// by their keys, at once while a menu is open.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/views/menu_application.h"
#include "kalviron/framework/terminal/keys.h"
#include "kalviron/framework/views/t_command_set.h"
#include "kalviron/framework/views/t_program.h"
#include "support/test_views.h"

namespace kalviron {

using namespace test_support;

namespace {

using MenuCommandsTest = MenuTest;

// Covers the set type on its own, then the enabled commands that TView keeps for the whole program
// together with a note that they changed, and last the menus that read them. The set and the note
// are reached through static functions, so they are shared by all views, and constructing a
// program resets both. The menu tests queue keys, clicks and probes first and then call Run; a
// probe takes its turn between the inputs, which lets it change a command while a menu is open.
TEST(CommandSetTest, UnionDifferenceAndTheEdgesOfTheRange) {
    TCommandSet set{0, 1, 0xFFFF};
    EXPECT_TRUE(set.Has(0) && set.Has(1) && set.Has(0xFFFF));
    EXPECT_FALSE(set.Has(2));
    // Taking out 2, which isn't in the set, has no effect, so just 1 goes.
    set -= TCommandSet{1, 2};
    EXPECT_EQ(set, (TCommandSet{0, 0xFFFF}));
    set += TCommandSet{300};
    EXPECT_TRUE(set.Has(300));
    EXPECT_TRUE(TCommandSet().Empty());
    TCommandSet all = TCommandSet::All();
    all -= set;
    EXPECT_FALSE(all.Has(0) || all.Has(300) || all.Has(0xFFFF));
    EXPECT_TRUE(all.Has(1) && all.Has(0xFFFE));
}

TEST(CommandSetTest, ChangesAreNotedOnceAndANewProgramStartsWithAllEnabled) {
    MemoryTerminal term;
    {
        TTestApplication app(term);
        EXPECT_FALSE(TView::TakeCommandSetChange());
        // Two commands disabled in one call leave a single note, and taking the note clears it.
        TView::DisableCommands({cmTestSave, cmTestOpen});
        EXPECT_FALSE(TView::CommandEnabled(cmTestSave));
        EXPECT_TRUE(TView::TakeCommandSetChange());
        EXPECT_FALSE(TView::TakeCommandSetChange());
        TView::DisableCommand(cmTestSave);  // no change: nothing to broadcast
        EXPECT_FALSE(TView::TakeCommandSetChange());
        TView::EnableCommand(cmTestOpen);
        EXPECT_TRUE(TView::CommandEnabled(cmTestOpen));
        EXPECT_TRUE(TView::TakeCommandSetChange());
    }
    // Save was still disabled when the first program ended. The new one enables it again without
    // leaving a change to broadcast.
    TTestApplication next(term);
    EXPECT_TRUE(TView::CommandEnabled(cmTestSave));
    EXPECT_EQ(TView::GetCommands(), TCommandSet::All());
    EXPECT_FALSE(TView::TakeCommandSetChange());
}

TEST(CommandSetTest, TheProgramBroadcastsAChangeBeforeTheNextEvent) {
    MemoryTerminal term;
    term.SetExhaustionHandler([] {});
    TTestApplication app(term);
    std::vector<std::string> log;
    auto* probe = DeskTop->Insert(std::make_unique<TProbe>(TRect(0, 0, 1, 1), 'p', &log, "p"));
    probe->EventMask |= evBroadcast;
    term.PushKey(kbF2);
    TEvent e;
    app.GetEvent(e);
    TView::DisableCommand(cmTestSave);
    // Cleared after the command is disabled, so the broadcast found below must come from the
    // second GetEvent.
    log.clear();
    app.GetEvent(e);  // nothing scripted: the broadcast comes all the same
    EXPECT_EQ(log, std::vector<std::string>{"p:broadcast " + std::to_string(cmCommandSetChanged)});
}

TEST_F(MenuCommandsTest, AnOpenMenuFollowsADisabledCommandAtOnce) {
    std::vector<std::uint8_t> saveAttr;
    run.Key(kbF10);
    run.Probe([&] {
        // Row 3 of the screen is Save: the bar is row 0, the box's frame row 1 and Open row 2. The
        // colour is taken before the command is disabled.
        saveAttr.push_back(run.Attr(3, 3));
        TView::DisableCommand(cmTestSave);
    });
    // No key comes between the two probes, so the new colour is due to the change of the command
    // alone.
    run.Probe([&] { saveAttr.push_back(run.Attr(3, 3)); });
    run.Key(kbDown);  // from Open, past Save now, to Exit
    run.Key(kbEnter);
    run.app->Run();
    EXPECT_EQ(saveAttr, (std::vector<std::uint8_t>{colors.At(3), colors.At(6)}));
    EXPECT_EQ(run.app->Commands, std::vector<std::uint16_t>{cmTestExit});
}

TEST_F(MenuCommandsTest, TheHighlightLeavesAnItemWhoseCommandIsDisabled) {
    run.Key(kbF10);
    run.Probe([] { TView::DisableCommand(cmTestOpen); });
    // Open was highlighted when it was disabled. Save is the next item that can be chosen, and
    // Enter sends it.
    run.Key(kbEnter);
    run.app->Run();
    EXPECT_EQ(run.app->Commands, std::vector<std::uint16_t>{cmTestSave});
}

TEST_F(MenuCommandsTest, DisabledCommandsAreSentByNoKeyHotLetterOrClick) {
    TView::DisableCommands({cmTestOpen, cmTestSave});
    run.Key(kbF3);  // Open's key, with the menu closed
    run.Key(kbF10);
    run.Key(KeyCodeOfChar('s'));
    run.Key(kbF2);
    run.terminal.PushMouseClick({4, 2});  // Open: nothing is highlighted then
    // Would add a command to the record if the click had highlighted or chosen Open.
    run.Key(kbEnter);
    run.Key(kbDown);  // Exit, the one item left
    run.Key(kbEnter);
    run.app->Run();
    EXPECT_EQ(run.app->Commands, std::vector<std::uint16_t>{cmTestExit});
}

TEST_F(MenuCommandsTest, AnEnabledCommandComesBackInTheMenu) {
    TView::DisableCommand(cmTestSave);
    run.Key(kbF10);
    run.Probe([] { TView::EnableCommand(cmTestSave); });
    // One step down from Open reaches Save. Were it still disabled, the step would go on to Exit
    // and the recorded command would differ.
    run.Key(kbDown);
    run.Key(kbEnter);
    run.app->Run();
    EXPECT_EQ(run.app->Commands, std::vector<std::uint16_t>{cmTestSave});
}

}  // namespace

}  // namespace kalviron
