// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kalviron/framework/controls/message_box.h"
#include "kalviron/framework/controls/t_button.h"
#include "kalviron/framework/help/help_file.h"
#include "kalviron/framework/help/t_help_application.h"
#include "kalviron/framework/help/t_help_viewer.h"
#include "kalviron/framework/help/t_help_window.h"
#include "kalviron/framework/streams/t_dos_stream.h"
#include "kalviron/framework/terminal/keys.h"
#include "kalviron/framework/terminal/memory_terminal.h"
#include "kalviron/framework/views/t_desktop.h"
#include "kalviron/framework/views/t_dialog.h"
#include "kalviron/framework/views/t_status_line.h"
#include "support/current_folder.h"
#include "support/scoped_message_box_recorder.h"
#include "support/temp_folder.h"
#include "support/test_application.h"

namespace kalviron {

namespace {

// The test help file's contexts: 0 (also "no context"), and two of the views.
constexpr std::uint16_t hcIndex = 0;
// Both differ from 0, so help opened for the focused view can be told from help opened with no
// context.
constexpr std::uint16_t hcFirst = 5;
constexpr std::uint16_t hcSecond = 9;

constexpr std::uint16_t cmSnapshot = 900;  // scripted: note what is open at this moment
constexpr std::uint16_t cmAskUser = 901;   // a control answers it with a message box

// What the test saw when the script reached a cmSnapshot.
struct TSnapshot {
    // The defaults stand for "no help open". Contexts are 16-bit and unsigned, so -1 in Context
    // cannot be mistaken for one.
    bool HelpInProgress = false;
    int HelpWindows = 0;  // open in the application
    int Context = -1;     // the front help window's context
    bool HelpInFront = false;
    bool DialogOnDesktop = false;  // a dialog still runs modally on the desktop
    std::string Screen;
};

// The program's application as the system builds it: F1 Help for every context.
class TTestHelpApp : public THelpApplication {
  public:
    TTestHelpApp(Terminal& t, std::string_view fileName, std::uint16_t command = 0)
        : THelpApplication(t, fileName, command), term_(t) {
        // Called here and not left to the base constructor, because a virtual call made there
        // would not yet reach the InitStatusLine below.
        InitViews();
    }
    void InitStatusLine() override {
        StatusLine = Insert(test_support::NewHelpStatusLine(GetExtent()));
    }
    // No view handles cmSnapshot, so it arrives here as an unclaimed event whichever loop is
    // running: the dialog's, a message box's or the help window's. That lets a script look at the
    // state in the middle of nested modal loops. Other events are left untouched.
    void EventError(TEvent& event) override {
        if (event.What == evCommand && event.Message.Command == cmSnapshot) {
            Snapshots.push_back(Take());
            ClearEvent(event);
        }
    }

    std::vector<TSnapshot> Snapshots;

  private:
    TSnapshot Take() {
        TSnapshot s;
        s.HelpInProgress = HelpInProgress;
        // Help windows are looked for among the application's own subviews, beside the desktop,
        // while the dialogs below are looked for on the desktop.
        for (TView* v : Subviews()) {
            if (auto* w = dynamic_cast<THelpWindow*>(v)) {
                ++s.HelpWindows;
                s.Context = w->Viewer->Context();
            }
        }
        // The last subview is the front one. The list is never empty here, as the application
        // holds at least its status line.
        s.HelpInFront = dynamic_cast<THelpWindow*>(Subviews().back()) != nullptr;
        for (TView* v : DeskTop->Subviews()) {
            // Being on the desktop is not enough: sfModal tells a dialog that is still running
            // from one that was merely inserted.
            if (dynamic_cast<TDialog*>(v) != nullptr && v->GetState(sfModal))
                s.DialogOnDesktop = true;
        }
        // Pending drawing has to reach the terminal first, or the copied text would show an
        // earlier state.
        FlushScreen();
        // The cast to a reference throws std::bad_cast for any other kind of terminal, so this
        // class works only on a MemoryTerminal.
        s.Screen = dynamic_cast<MemoryTerminal&>(term_).Utf8Screen();
        return s;
    }
    Terminal& term_;
};

// A button that asks the user something when cmAskUser reaches it.
class TAskingButton : public TButton {
  public:
    using TButton::TButton;
    void HandleEvent(TEvent& event) override {
        if (event.What == evCommand && event.Message.Command == cmAskUser) {
            // Cleared before the box opens, because MessageBox runs a loop of its own and returns
            // only when the user has answered.
            ClearEvent(event);
            *Answer = MessageBox("Non cache starting address must be a multiple of 4k",
                                 mfError | mfOKButton);
            return;
        }
        TButton::HandleEvent(event);
    }
    // Must point at a live variable before cmAskUser arrives, since it is written through
    // unchecked. MakeDialog aims it at the fixture's answer_.
    std::uint16_t* Answer = nullptr;
};

// Topics 0, 5 and 9, each saying which it is.
void WriteTestHelpFile(const std::string& path) {
    RegisterHelpFile();
    // Keeps the topics alive until the file is written, as `topics` holds plain pointers. Growing
    // this vector moves the owners, not the topics they point at.
    std::vector<std::unique_ptr<THelpTopic>> owned;
    std::vector<THelpFileTopic> topics;
    for (const std::uint16_t context : {hcIndex, hcFirst, hcSecond}) {
        auto topic = std::make_unique<THelpTopic>();
        topic->AddParagraph("This is topic " + std::to_string(context) + ".", 0);
        // The pointer is taken before the move on the next line, which leaves `topic` null.
        topics.emplace_back(context, topic.get());
        owned.push_back(std::move(topic));
    }
    // The stream is closed when the function returns, so the file is complete before a test opens
    // it.
    TDosStream out(path, stCreate);
    ASSERT_TRUE(WriteHelpFile(out, topics));
}

// Runs each test in a fresh folder, where the help file is found by its bare name.
class HelpApplicationTest : public test_support::InFreshFolderTest {
  protected:
    void SetUp() override {
        // The base goes first: it provides the fresh folder into which the bare file name below is
        // written.
        InFreshFolderTest::SetUp();
        // A failed ASSERT in a called function ends only that function, so the failure has to be
        // asked for here to stop the set-up.
        if (HasFatalFailure()) return;
        WriteTestHelpFile("KALVIRON.HLP");
        // Notes that a loop wanted more input than was scripted. Tests expect this to stay false,
        // which shows that the pushed keys alone closed every window.
        term_.SetExhaustionHandler([this] { ranOut_ = true; });
    }

    // Only queues the command. The snapshot is taken when a loop reaches it, after the effect of
    // everything pushed before.
    void Snap() { term_.PushEvent(TEvent::Command(cmSnapshot)); }

    // A dialog with controls of contexts 0 (the button that asks), 5 and 9, focused on the first.
    std::unique_ptr<TDialog> MakeDialog() {
        auto d = std::make_unique<TDialog>(TRect(5, 2, 45, 14), "Test");
        // HelpCtx is not set for this button, unlike the other two, so F1 on it asks for context
        // 0.
        auto asking =
            std::make_unique<TAskingButton>(TRect(2, 2, 14, 4), "~Q~uit", cmCancel, bfNormal);
        asking->Answer = &answer_;
        d->Insert(std::move(asking));
        auto bits = std::make_unique<TButton>(TRect(2, 4, 14, 6), "Bits", 1000, bfNormal);
        bits->HelpCtx = hcFirst;
        d->Insert(std::move(bits));
        auto region = std::make_unique<TButton>(TRect(2, 6, 14, 8), "Region", 1001, bfNormal);
        region->HelpCtx = hcSecond;
        d->Insert(std::move(region));
        d->SelectNext(false);
        return d;
    }
    // Blocks until the script ends the dialog, so all input must be pushed beforehand, and an
    // application must exist because DeskTop is used. The dialog stays owned here and is destroyed
    // after ExecView returns the closing command.
    std::uint16_t RunDialog() {
        std::unique_ptr<TDialog> d = MakeDialog();
        return DeskTop->ExecView(d.get());
    }

    // As a member it outlives the applications, which are locals of the tests and keep a reference
    // to it.
    MemoryTerminal term_;
    bool ranOut_ = false;
    std::uint16_t answer_ = 0;  // of the asking button's message box
};

TEST_F(HelpApplicationTest, F1OpensTheHelpOnTheFocusedViewsContext) {
    TTestHelpApp app(term_, "KALVIRON.HLP");
    // Each pass leaves two snapshots, help open at 2 * i and closed at 2 * i + 1, and then tabs on
    // to the next control. Three passes make the six expected below.
    for (int i = 0; i < 3; ++i) {
        term_.PushKey(kbF1);
        Snap();
        term_.PushKey(kbEsc);  // closes the help window
        Snap();
        term_.PushKey(kbTab);
    }
    term_.PushKey(kbEsc);  // ends the dialog
    EXPECT_EQ(RunDialog(), cmCancel);
    EXPECT_FALSE(ranOut_);

    ASSERT_EQ(app.Snapshots.size(), 6u);
    const int expected[] = {hcIndex, hcFirst, hcSecond};
    for (int i = 0; i < 3; ++i) {
        const TSnapshot& open = app.Snapshots[static_cast<std::size_t>(2 * i)];
        EXPECT_EQ(open.Context, expected[i]);
        EXPECT_EQ(open.HelpWindows, 1);
        EXPECT_TRUE(open.HelpInProgress);
        EXPECT_TRUE(open.HelpInFront);
        EXPECT_NE(open.Screen.find("This is topic " + std::to_string(expected[i]) + "."),
                  std::string::npos);
        const TSnapshot& closed = app.Snapshots[static_cast<std::size_t>(2 * i + 1)];
        EXPECT_EQ(closed.HelpWindows, 0);
        EXPECT_FALSE(closed.HelpInProgress);
        // The Esc that closed the help must not have ended the dialog under it as well.
        EXPECT_TRUE(closed.DialogOnDesktop);
    }
}

TEST_F(HelpApplicationTest, F1InsideTheHelpWindowOpensNoSecondWindow) {
    TTestHelpApp app(term_, "KALVIRON.HLP");
    term_.PushKey(kbTab);  // to the control of context 5
    term_.PushKey(kbF1);
    term_.PushKey(kbF1);
    // The second and third F1 go to the help window itself. If either opened another one, the
    // single Esc below would not bring the count back to 0.
    term_.PushKey(kbF1);
    Snap();
    term_.PushKey(kbEsc);
    Snap();
    term_.PushKey(kbEsc);
    EXPECT_EQ(RunDialog(), cmCancel);
    ASSERT_EQ(app.Snapshots.size(), 2u);
    EXPECT_EQ(app.Snapshots[0].HelpWindows, 1);
    EXPECT_EQ(app.Snapshots[0].Context, hcFirst);
    EXPECT_EQ(app.Snapshots[1].HelpWindows, 0);
    EXPECT_TRUE(app.Snapshots[1].DialogOnDesktop);
    // The flag is static and so outlives any one application; left set, it would carry over into
    // the next test.
    EXPECT_FALSE(THelpApplication::HelpInProgress);
}

TEST_F(HelpApplicationTest, F1OverAMessageBoxShowsTheHelpAboveItAndTheBoxStillWaits) {
    TTestHelpApp app(term_, "KALVIRON.HLP");
    // Three loops end up nested: the dialog's, the message box's and the help window's. The Esc,
    // Enter and Esc below close them from the innermost outwards.
    term_.PushEvent(TEvent::Command(cmAskUser));  // the focused button opens its message box
    term_.PushKey(kbF1);
    Snap();
    term_.PushKey(kbEsc);  // closes the help, not the box
    Snap();
    term_.PushKey(kbEnter);  // the box's OK
    Snap();
    term_.PushKey(kbEsc);
    EXPECT_EQ(RunDialog(), cmCancel);
    EXPECT_FALSE(ranOut_);

    ASSERT_EQ(app.Snapshots.size(), 3u);
    const TSnapshot& help = app.Snapshots[0];
    EXPECT_EQ(help.Context, hcIndex);  // a message box has no context of its own
    EXPECT_TRUE(help.HelpInFront);
    EXPECT_NE(help.Screen.find("This is topic 0."), std::string::npos);
    const TSnapshot& box = app.Snapshots[1];
    EXPECT_EQ(box.HelpWindows, 0);
    EXPECT_NE(box.Screen.find("multiple of 4k"), std::string::npos);  // still waiting
    EXPECT_EQ(app.Snapshots[2].HelpWindows, 0);
    EXPECT_EQ(app.Snapshots[2].Screen.find("multiple of 4k"), std::string::npos);
    // Written only once MessageBox has returned, so it also shows that Enter reached the box after
    // the help had gone.
    EXPECT_EQ(answer_, cmOK);
}

TEST_F(HelpApplicationTest, WithoutAFileHereTheHelpComesFromTheSearchFolders) {
    // The copy made by SetUp must go, or the bare name would be found in the current folder and
    // the search never tried.
    std::filesystem::remove("KALVIRON.HLP");
    TempFolder installed;
    WriteTestHelpFile(installed / "KALVIRON.HLP");
    TTestHelpApp app(term_, "KALVIRON.HLP");
    // Set after construction and still used, as the file is looked for when help is asked for.
    app.HelpSearch.Folders = {installed.Path()};
    ScopedMessageBoxRecorder boxes;
    term_.PushKey(kbTab);
    term_.PushKey(kbF1);
    Snap();
    term_.PushKey(kbEsc);
    term_.PushKey(kbEsc);
    EXPECT_EQ(RunDialog(), cmCancel);
    EXPECT_EQ(boxes.Count(), 0u);
    ASSERT_EQ(app.Snapshots.size(), 1u);
    EXPECT_EQ(app.Snapshots[0].Context, hcFirst);
    EXPECT_NE(app.Snapshots[0].Screen.find("This is topic 5."), std::string::npos);
}

TEST_F(HelpApplicationTest, AMissingOrForeignFileIsReportedEveryTimeAndTheLoopGoesOn) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
    };
    // The cases run in this order in one folder, each changing what the last one left. The final
    // case removes the empty file first, because a folder cannot be created under a name that a
    // file holds.
    const Case cases[] = {
        {"missing", [] { std::filesystem::remove("KALVIRON.HLP"); }},
        {"not a help file", [] { WriteFile("KALVIRON.HLP", "\x0A\x1B\x1BKALVIRON and more"); }},
        {"empty", [] { WriteFile("KALVIRON.HLP", ""); }},
        {"a folder",
         [] {
             std::filesystem::remove("KALVIRON.HLP");
             std::filesystem::create_directory("KALVIRON.HLP");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        // Records the boxes, so the script needs no keys to close them.
        ScopedMessageBoxRecorder boxes;
        TTestHelpApp app(term_, "KALVIRON.HLP");
        term_.PushKey(kbF1);
        term_.PushKey(kbTab);
        term_.PushKey(kbF1);
        Snap();
        term_.PushKey(kbEsc);
        EXPECT_EQ(RunDialog(), cmCancel);
        EXPECT_FALSE(ranOut_);
        // One report for each F1: the first failure is not remembered, and the Tab between them
        // shows that the dialog still takes keys.
        ASSERT_EQ(boxes.Count(), 2u);
        for (const auto& call : boxes.Calls()) {
            EXPECT_EQ(call.Text, "Could not open help file.");
            EXPECT_EQ(call.Flags, 0x0401);
        }
        ASSERT_EQ(app.Snapshots.size(), 1u);
        EXPECT_TRUE(app.Snapshots[0].DialogOnDesktop);
        EXPECT_EQ(app.Snapshots[0].HelpWindows, 0);
        EXPECT_FALSE(THelpApplication::HelpInProgress);
    }
}

TEST_F(HelpApplicationTest, TheHelpCommandOpensHelpOnTheContextItCarries) {
    {
        TTestHelpApp app(term_, "KALVIRON.HLP", 300);
        Snap();
        term_.PushKey(kbEsc);
        TEvent e = TEvent::Command(300, nullptr, 0x70000 | hcSecond);  // the low word counts
        // Called directly, with no dialog: the help window runs its loop inside this call and uses
        // up the snapshot and the Esc, so both had to be pushed first.
        app.HandleEvent(e);
        EXPECT_EQ(e.What, evNothing);
        ASSERT_EQ(app.Snapshots.size(), 1u);
        EXPECT_EQ(app.Snapshots[0].Context, hcSecond);
        EXPECT_EQ(app.Snapshots[0].HelpWindows, 1);
    }
    // With 0 the path is off, even for a command numbered 0.
    TTestHelpApp off(term_, "KALVIRON.HLP", 0);
    Snap();
    TEvent zero = TEvent::Command(0);
    off.HandleEvent(zero);
    // The event comes back unhandled, so a command value of 0 means "no help command" and not
    // "command 0".
    EXPECT_EQ(zero.What, evCommand);
    EXPECT_EQ(term_.PendingEvents(), 1u);  // no help window ran a loop
}

// The name is given in UTF-8 and held as CP437 like every counted string; the file opened is
// the one of that UTF-8 name.
TEST_F(HelpApplicationTest, ANameWithLettersBeyondAsciiOpensThatFile) {
    // With the usual file gone, help can only come from the file with the accented name.
    std::filesystem::remove("KALVIRON.HLP");
    WriteTestHelpFile("Hilfe-Größe.hlp");
    TTestHelpApp app(term_, "Hilfe-Größe.hlp");
    // In CP437 ö is 0x94 and ß is 0xE1. The literal is split because the "e" that follows is a hex
    // digit and would otherwise be read as part of the \xE1 escape.
    EXPECT_EQ(app.HFileName.view(),
              "Hilfe-Gr\x94\xE1"
              "e.hlp");
    ScopedMessageBoxRecorder boxes;
    term_.PushKey(kbF1);
    Snap();
    term_.PushKey(kbEsc);
    term_.PushKey(kbEsc);
    EXPECT_EQ(RunDialog(), cmCancel);
    EXPECT_EQ(boxes.Count(), 0u);
    ASSERT_EQ(app.Snapshots.size(), 1u);
    EXPECT_EQ(app.Snapshots[0].HelpWindows, 1);
}

TEST_F(HelpApplicationTest, TheNameIsCutTo60Characters) {
    // 75 plain letters, one byte each, of which the first 60 are kept.
    const std::string longName(75, 'h');
    TTestHelpApp app(term_, longName);
    EXPECT_EQ(app.HFileName.size(), 60u);
    EXPECT_EQ(app.HFileName.view(), longName.substr(0, 60));
}

struct PaletteCase {
    int mode;
    std::uint8_t text;   // of a help window's topic
    std::uint8_t frame;  // of the active help window
};

TEST_F(HelpApplicationTest, HelpWindowsShowInTheirOwnColoursAndEverythingElseInTheFrameworks) {
    const PaletteCase cases[] = {
        {apColor, 0x30, 0x3F},  // black on cyan in a bright white frame
        {apBlackWhite, 0x07, 0x0F},
        {apMonochrome, 0x07, 0x0F},
    };
    for (const PaletteCase& c : cases) {
        SCOPED_TRACE(c.mode);
        // A terminal of its own for each mode, used here in place of the fixture's term_.
        MemoryTerminal term({80, 25}, c.mode);
        term.SetExhaustionHandler([] {});
        // Collects all 80 x 25 = 2000 attributes row by row, so that two screens can be compared
        // cell for cell.
        auto attributes = [&] {
            std::vector<std::uint8_t> attrs;
            for (int y = 0; y < 25; ++y) {
                for (int x = 0; x < 80; ++x) attrs.push_back(term.AttrAt(x, y));
            }
            return attrs;
        };
        // The reference picture: the same dialog under a plain test application. The inner block
        // destroys that application before the help application takes its place.
        std::vector<std::uint8_t> plain;
        {
            test_support::TTestApplication app(term);
            DeskTop->Insert(MakeDialog());
            app.FlushScreen();
            plain = attributes();
        }
        TTestHelpApp app(term, "KALVIRON.HLP");
        DeskTop->Insert(MakeDialog());
        app.FlushScreen();
        // The help colours must not change a single cell while no help window is open.
        EXPECT_EQ(attributes(), plain);

        auto* file = new THelpFile(new TDosStream("KALVIRON.HLP", stOpenRead));
        // Inserted and not run, so it is drawn without an event loop. The window takes over
        // `file`, which in turn holds the stream.
        THelpWindow* w = app.Insert(std::make_unique<THelpWindow>(file, hcFirst));
        app.FlushScreen();
        // The viewer's own origin is where the topic's text begins; "This is topic 5." is 16 cells
        // long.
        const TPoint text = w->Viewer->MakeGlobal({0, 0});
        EXPECT_EQ(term.Utf8Cells(text.x, text.y, 16), "This is topic 5.");
        EXPECT_EQ(term.AttrAt(text.x, text.y), c.text);
        // The window's top left cell belongs to its frame, so its attribute is the frame colour.
        const TPoint corner = w->MakeGlobal({0, 0});
        EXPECT_EQ(term.AttrAt(corner.x, corner.y), c.frame);
    }
}

}  // namespace

}  // namespace kalviron
