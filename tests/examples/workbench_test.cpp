// SPDX-License-Identifier: MIT
// The demo's workbench on a memory terminal: its menus reach the dialog of controls, its
// report tells how each run of the dialog closed, its window commands follow the desktop, and
// its clock ticks on the memory terminal's own time.

#include "workbench.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls_dialog.h"
#include "kalviron/framework/help/help_file.h"
#include "kalviron/framework/help/help_index.h"
#include "kalviron/framework/streams/t_dos_stream.h"
#include "kalviron/framework/terminal/keys.h"
#include "kalviron/framework/terminal/terminal.h"
#include "kalviron/framework/views/t_desktop.h"
#include "kalviron/framework/views/t_window.h"
#include "support/test_application.h"
#include "workbench_menus.h"

namespace kalviron {

using namespace test_support;

namespace {

using WorkbenchRun = ScriptedRun<TProbed<TWorkbench>>;

// A way to open the dialog of controls from the desktop, as keys pushed onto the script.
struct TOpening {
    const char* Name;
    std::function<void(WorkbenchRun&)> Push;
};

class WorkbenchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FailWhenScriptRunsOut(run.terminal);
        run.Start();
    }

    WorkbenchRun run;
};

TEST_F(WorkbenchTest, EveryWayThroughTheMenusOpensTheDialogAndTheReportTellsHowItClosed) {
    for (const TOpening& opening : {
             TOpening{"Alt+D, C",
                      [](WorkbenchRun& r) {
                          r.Key(kbAltD);
                          r.Text("c");
                      }},
             TOpening{"F10, Right twice, Enter",
                      [](WorkbenchRun& r) {
                          r.Key(kbF10);
                          r.Key(kbRight, 2);
                          r.Key(kbEnter);
                      }},
         }) {
        SCOPED_TRACE(opening.Name);
        run.Start();
        std::string hint;
        // The first run: the Demo menu with its item's hint, then the dialog closed by Esc.
        run.Key(kbAltD);
        run.Probe([&] { hint = run.Row(24); });
        run.Key(kbEsc);
        run.Key(kbEsc);
        opening.Push(run);
        run.Probe([&] { EXPECT_NE(run.Screen().find("Framework demo"), std::string::npos); });
        run.Key(kbEsc);
        // The second: Bold marked (Alt+B) and OK (Alt+K), then Alt+X.
        opening.Push(run);
        run.Key(kbAltB);
        run.Key(kbAltK);
        run.Key(kbAltX);
        FailWhenScriptRunsOut(run.terminal);
        run.app->Run();
        EXPECT_NE(hint.find("A dialog of every control"), std::string::npos) << hint;
        EXPECT_EQ(run.app->Report(),
                  "kalviron-demo: closed with Cancel\n"
                  "kalviron-demo: closed with OK\n"
                  "  Style: Bold\n"
                  "  Align: Left\n"
                  "  Name:  \"\"\n"
                  "  Fruit: Apple\n");
    }
}

TEST_F(WorkbenchTest, AltXInTheDialogClosesItAsCancelAndEndsTheWorkbench) {
    run.Key(kbAltD);
    run.Text("c");
    run.Key(kbAltX);
    run.app->Run();  // ends by Alt+X: the script does not run out
    EXPECT_EQ(run.app->Report(), "kalviron-demo: closed with Cancel\n");
    EXPECT_EQ(run.Screen().find("Framework demo"), std::string::npos) << run.Screen();
}

// The window commands are enabled while a window is on the desktop, and disabled again when
// the last has gone: their menu items follow.
TEST_F(WorkbenchTest, WindowCommandsFollowTheDesktop) {
    const std::vector<std::uint16_t> windowCommands = {cmClose, cmZoom, cmNext, cmTile, cmCascade};
    auto enabled = [&] {
        std::vector<bool> states;
        for (std::uint16_t command : windowCommands)
            states.push_back(TView::CommandEnabled(command));
        return states;
    };
    const std::vector<bool> none(windowCommands.size(), false);
    const std::vector<bool> all(windowCommands.size(), true);
    std::vector<std::vector<bool>> seen;
    run.Probe([&] {
        seen.push_back(enabled());
        DeskTop->Insert(std::make_unique<TWindow>(TRect(5, 2, 40, 12), "A window", 1));
    });
    run.Probe([&] { seen.push_back(enabled()); });
    run.Key(kbAltF3);  // closes it
    run.Probe([&] { seen.push_back(enabled()); });
    run.Key(kbAltX);
    run.app->Run();
    EXPECT_EQ(seen, (std::vector<std::vector<bool>>{none, all, none}));
}

#ifdef KALVIRON_DEMO_HELP
const std::string kDemoHelp = KALVIRON_DEMO_HELP;
#else
const std::string kDemoHelp;
#endif

// The help contexts of `items` and of the items of their menus; the titles have none.
void CollectContexts(const std::vector<TMenuItem>& items, std::vector<std::uint16_t>& out) {
    for (const TMenuItem& item : items) {
        if (item.IsSubMenu()) {
            CollectContexts(item.Items, out);
        } else if (!item.IsSeparator()) {
            out.push_back(item.HelpCtx);
        }
    }
}

// Every menu item has a hint and a topic of DEMO.HLP for F1, and so has every control of the
// dialog of controls: a context without one shows nothing, or "no help in this context".
TEST(WorkbenchHelp, EveryMenuItemAndControlHasItsTopicAndEveryItemItsHint) {
    std::vector<std::uint16_t> items;
    CollectContexts(WorkbenchMenus(), items);
    ASSERT_EQ(items.size(), 12u);
    RegisterHelpFile();
    THelpFile help(new TDosStream(kDemoHelp, stOpenRead));
    ASSERT_NE(help.Index(), nullptr) << kDemoHelp;
    for (std::uint16_t context : items) {
        EXPECT_NE(context, hcNoContext);
        EXPECT_FALSE(MenuHint(context).empty()) << context;
        EXPECT_TRUE(help.Index()->Find(context).has_value()) << context;
    }
    for (std::uint16_t context :
         {hcStyle, hcAlign, hcName, hcFruit, hcCount, hcHello, hcOK, hcCancel}) {
        EXPECT_TRUE(help.Index()->Find(context).has_value()) << context;
    }
}

// The clock's text on row `y` of a screen `width` wide: its last nine columns but one.
std::string ClockCells(WorkbenchRun& run, int width, int y) {
    run.app->FlushScreen();
    return run.terminal.Utf8Cells(width - 9, y, 8);
}

// The clock shows the local time (here TZ=UTC) at the right end of the status line, and a tick
// just after each second begins redraws it: in the workbench, in the dialog of controls, and
// after the terminal has grown.
class WorkbenchClockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        savedTz_ = tz != nullptr ? std::optional<std::string>(tz) : std::nullopt;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        FailWhenScriptRunsOut(run.terminal);
        const TClock::time_point start = run.terminal.Now();
        // 2027-01-03 12:34:56.300 UTC when the program starts.
        const auto base =
            std::chrono::system_clock::from_time_t(1798979696) + std::chrono::milliseconds(300);
        run.Start([this, start, base] { return base + (run.terminal.Now() - start); });
    }
    void TearDown() override {
        if (savedTz_) {
            ::setenv("TZ", savedTz_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

    WorkbenchRun run;
    std::optional<std::string> savedTz_;
};

TEST_F(WorkbenchClockTest, TicksEachSecondInTheWorkbenchAndItsDialogAndFollowsAResize) {
    std::vector<std::string> shown;
    auto note = [&](int width, int y) {
        run.Probe([&, width, y] { shown.push_back(ClockCells(run, width, y)); });
    };
    note(80, 24);
    run.terminal.PushIdle(std::chrono::milliseconds(690));  // not yet the next second
    note(80, 24);
    run.terminal.PushIdle(std::chrono::milliseconds(20));
    note(80, 24);
    run.Key(kbAltD);
    run.Text("c");
    run.terminal.PushIdle(std::chrono::milliseconds(1000));
    note(80, 24);
    run.Key(kbEsc);
    run.terminal.Resize({100, 30});
    run.terminal.PushIdle(std::chrono::milliseconds(1000));
    note(100, 29);
    run.Key(kbAltX);
    run.app->Run();
    EXPECT_EQ(shown, (std::vector<std::string>{"12:34:56", "12:34:56", "12:34:57", "12:34:58",
                                               "12:34:59"}));
    EXPECT_EQ(run.Row(29).rfind(" F1 Help  F10 Menu  Alt+X Exit ", 0), 0u) << run.Row(29);
}

}  // namespace

}  // namespace kalviron
