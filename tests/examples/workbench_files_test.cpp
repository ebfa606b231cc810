// SPDX-License-Identifier: MIT
// The demo's workbench and the files of its folder, on a memory terminal: File > Open puts each
// file in an editor window of its own, Alt+X asks about a file with changes not saved, and Save
// follows the front window.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kalviron/framework/editor/t_edit_window.h"
#include "kalviron/framework/editor/t_file_editor.h"
#include "kalviron/framework/terminal/keys.h"
#include "kalviron/framework/views/t_desktop.h"
#include "support/current_folder.h"
#include "support/scoped_message_box_recorder.h"
#include "support/temp_folder.h"
#include "support/test_application.h"
#include "workbench.h"

namespace kalviron {

using namespace test_support;

namespace {

using WorkbenchRun = ScriptedRun<TProbed<TWorkbench>>;

const std::string kNotes = "plain notes\nsecond line\n";
const std::string kWide = "日本語 and ASCII\n";

// A workbench started in a folder of its own that holds notes.txt and wide.txt.
class WorkbenchFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WriteFile(folder_ / "notes.txt", kNotes);
        WriteFile(folder_ / "wide.txt", kWide);
        ASSERT_TRUE(inFolder_.Entered());
        FailWhenScriptRunsOut(run.terminal);
        run.Start();
    }

    // File > Open by its key, the name typed into the dialog's name line.
    void Open(const std::string& name) {
        run.Key(kbF3);
        run.Text(name);
        run.Key(kbEnter);
    }

    // The editor windows on the desktop, front first.
    static std::vector<TEditWindow*> EditWindows() {
        std::vector<TEditWindow*> windows;
        const auto& views = DeskTop->Subviews();
        for (auto it = views.rbegin(); it != views.rend(); ++it) {
            if (auto* window = dynamic_cast<TEditWindow*>(*it)) windows.push_back(window);
        }
        return windows;
    }

    TempFolder folder_;
    ScopedCurrentFolder inFolder_{folder_.Path()};
    WorkbenchRun run;
};

TEST_F(WorkbenchFilesTest, EachFileOpensInAWindowOfItsOwnAndOneOpenAlreadyComesToTheFront) {
    struct TSeen {
        std::string Name;
        std::int16_t Number;
        TRect Bounds;
    };
    std::vector<TSeen> seen;
    TRect desk;
    Open("notes.txt");
    Open("wide.txt");
    // Save as names the file by its whole path: the same file all the same.
    run.Probe([&] { EditWindows().back()->Editor->FileName = folder_ / "notes.txt"; });
    Open("notes.txt");
    run.Probe([&] {
        desk = DeskTop->GetExtent();
        for (TEditWindow* w : EditWindows()) {
            seen.push_back({w->Editor->FileName, w->Number, w->GetBounds()});
        }
    });
    run.Key(kbAltX);
    ScopedMessageBoxRecorder boxes;
    run.app->Run();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].Name, folder_ / "notes.txt") << "brought to the front";
    EXPECT_EQ(seen[0].Number, 1);
    EXPECT_EQ(seen[1].Name, "wide.txt");
    EXPECT_EQ(seen[1].Number, 2);
    EXPECT_TRUE(seen[1].Bounds == desk) << "a new window fills the desktop";
    EXPECT_EQ(boxes.Count(), 0u) << "nothing changed: Alt+X asks nothing";
}

// Alt+X with a changed file asks "Save changes to NAME?": No ends without saving, Yes saves
// and ends, Cancel goes back to the workbench (and a second Alt+X asks again).
TEST_F(WorkbenchFilesTest, AltXAsksAboutAChangedFileFirst) {
    struct TCase {
        const char* Name;
        std::vector<std::uint16_t> Answers;
        std::string FileAfter;
    };
    for (const TCase& c : {TCase{"No", {cmNo}, kNotes}, TCase{"Yes", {cmYes}, "typed" + kNotes},
                           TCase{"Cancel, then No", {cmCancel, cmNo}, kNotes}}) {
        SCOPED_TRACE(c.Name);
        WriteFile(folder_ / "notes.txt", kNotes);
        run.Start();
        ScopedMessageBoxRecorder boxes;
        for (std::uint16_t answer : c.Answers) boxes.QueueAnswer(answer);
        Open("notes.txt");
        run.Text("typed");
        for (std::size_t i = 0; i < c.Answers.size(); ++i) run.Key(kbAltX);
        run.app->Run();  // ended by the last Alt+X: the script does not run out
        ASSERT_EQ(boxes.Count(), c.Answers.size());
        for (const auto& call : boxes.Calls()) EXPECT_EQ(call.Text, "Save changes to notes.txt?");
        EXPECT_EQ(ReadFile(folder_ / "notes.txt"), c.FileAfter);
    }
}

// Save and Save as work on the front window's file: enabled while that is an editor window.
TEST_F(WorkbenchFilesTest, SaveFollowsTheFrontWindow) {
    std::vector<bool> saveEnabled;
    auto note = [&] { run.Probe([&] { saveEnabled.push_back(TView::CommandEnabled(cmSave)); }); };
    note();
    Open("notes.txt");
    note();
    run.Probe([&] { DeskTop->Insert(std::make_unique<TWindow>(TRect(2, 2, 30, 10), "Plain", 0)); });
    note();
    run.Key(kbAltX);
    run.app->Run();
    EXPECT_EQ(saveEnabled, (std::vector<bool>{false, true, false}));
}

}  // namespace

}  // namespace kalviron
