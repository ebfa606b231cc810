// SPDX-License-Identifier: MIT
// A mouse press whose release never comes: whatever follows the mouse (a window's title bar, its
// close icon, a button, a cluster, a list, a scroll bar, an input line, the status line) stops
// at the next key as if the button had been let go where no view is, and the key then counts
// as a key.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/controls/controls_fixture.h"
#include "kalviron/framework/controls/t_button.h"
#include "kalviron/framework/controls/t_check_boxes.h"
#include "kalviron/framework/controls/t_input_line.h"
#include "kalviron/framework/controls/t_list_box.h"
#include "kalviron/framework/controls/t_scroll_bar.h"
#include "kalviron/framework/streams/heap_string.h"
#include "kalviron/framework/streams/t_collection.h"
#include "kalviron/framework/terminal/keys.h"

namespace kalviron {

namespace {

class Texts : public TCollection {
  public:
    explicit Texts(int count) : TCollection(16, 4) {
        for (int i = 0; i < count; ++i) Insert(NewStr("item " + std::to_string(i)));
    }
    ~Texts() override { FreeAll(); }
    void FreeItem(void* item) override { DisposeStr(static_cast<PString>(item)); }
};

// Sees what no other view took: every key and command that reaches the dialog's last phase.
class Recorder : public TView {
  public:
    Recorder() : TView(TRect(0, 0, 0, 0)) { Options |= ofPostProcess; }
    void HandleEvent(TEvent& event) override {
        if (event.What == evKeyDown) Keys.push_back(event.KeyDown.KeyCode);
        if (event.What == evCommand) Commands.push_back(event.Message.Command);
    }
    std::vector<std::uint16_t> Keys;
    std::vector<std::uint16_t> Commands;
};

// The list's texts, made before the application and gone after it.
struct ListTexts {
    Texts texts{20};
};

class TrackingTest : protected ListTexts, public ControlsTest {
  protected:
    // Every kind of control, the list with its bar inserted after it as a dialog has them.
    void Build() {
        button = Add(std::make_unique<TButton>(TRect(2, 2, 12, 4), "~O~k", cmOK, bfNormal));
        boxes = Add(std::make_unique<TCheckBoxes>(
            TRect(2, 5, 16, 8), NewSItem("~O~ne", NewSItem("~T~wo", NewSItem("T~h~ree")))));
        line = Add(std::make_unique<TInputLine>(TRect(2, 9, 10, 10), 30));
        line->Data = "abcdefghijklmnop";
        auto barView = std::make_unique<TScrollBar>(TRect(33, 2, 34, 8));
        bar = barView.get();
        list = Add(std::make_unique<TListBox>(TRect(20, 2, 34, 8), 1, bar));
        Add(std::move(barView));
        list->NewList(&texts);
        recorder = Add(std::make_unique<Recorder>());
        button->Focus();
    }
    // The line focused with its text shown from the start, nothing selected.
    void FocusLineAtItsStart() {
        line->Focus();
        line->CurPos = line->FirstPos = line->SelStart = line->SelEnd = 0;
    }
    TButton* button = nullptr;
    TCheckBoxes* boxes = nullptr;
    TInputLine* line = nullptr;
    TListBox* list = nullptr;
    TScrollBar* bar = nullptr;
    Recorder* recorder = nullptr;
};

std::uint16_t ValueOf(TCluster& c) {
    std::uint16_t v = 0;
    c.GetData(&v);
    return v;
}

// The press (with what the mouse did while held) and, after the key, the state it left.
struct StuckPress {
    const char* Name;
    std::function<void()> Press;
    std::function<void()> Expect;
};

TEST_F(TrackingTest, AKeyEndsEveryMouseTrackingAndCountsAsAKey) {
    const TPoint statusItem{2, 24};  // "Alt-X Exit": cmQuit when let go over it
    const StuckPress cases[] = {
        {"button: not pressed", [this] { Mouse(evMouseDown, button, 4, 0); },
         [this] { EXPECT_EQ(recorder->Commands, std::vector<std::uint16_t>{}); }},
        {"button held with auto-repeat",
         [this] {
             Mouse(evMouseDown, button, 4, 0);
             Mouse(evMouseAuto, button, 4, 0);
         },
         [this] { EXPECT_TRUE(recorder->Commands.empty()); }},
        {"check box: not toggled", [this] { Mouse(evMouseDown, boxes, 2, 1); },
         [this] { EXPECT_EQ(ValueOf(*boxes), 0); }},
        {"list: the item pressed stays focused, later moves do nothing",
         [this] {
             Mouse(evMouseDown, list, 2, 1);
             Mouse(evMouseMove, list, 2, 3);
         },
         [this] { EXPECT_EQ(list->Focused, 3); }},
        {"scroll bar arrow: auto-repeat stops",
         [this] {
             Mouse(evMouseDown, bar, 0, 5);
             Mouse(evMouseAuto, bar, 0, 5);
         },
         [this] { EXPECT_EQ(bar->Value, 2); }},
        {"scroll bar thumb", [this] { Mouse(evMouseDown, bar, 0, 1); },
         [this] { EXPECT_EQ(bar->Value, 0); }},
        {"input line: the drag's selection stays",
         [this] {
             FocusLineAtItsStart();
             Mouse(evMouseDown, line, 1, 0);
             Mouse(evMouseMove, line, 4, 0);
         },
         [this] {
             EXPECT_EQ(line->SelStart, 0);
             EXPECT_EQ(line->SelEnd, 3);
         }},
        {"input line scroll arrow",
         [this] {
             FocusLineAtItsStart();
             Mouse(evMouseDown, line, 7, 0);
         },
         [this] { EXPECT_EQ(line->FirstPos, 1); }},
        {"close icon: the dialog stays", [this] { Mouse(evMouseDown, dialog, 3, 0); },
         [this] { EXPECT_TRUE(recorder->Commands.empty()); }},
        {"title bar: the dialog stays where it was dragged",
         [this] {
             Mouse(evMouseDown, dialog, 20, 0);
             Mouse(evMouseMove, dialog, 23, 2);
         },
         [this] {
             EXPECT_EQ(dialog->Origin, (TPoint{5, 3}));
             EXPECT_FALSE(dialog->GetState(sfDragging));
         }},
        {"status line item: no command",
         [this, statusItem] { term.PushMouse(evMouseDown, statusItem); },
         [this] { EXPECT_TRUE(recorder->Commands.empty()); }},
    };
    for (const StuckPress& c : cases) {
        SCOPED_TRACE(c.Name);
        Restart();
        Build();
        c.Press();
        Key(kbF5);
        // Held-button events that still come after the key reach no tracking any more.
        Mouse(evMouseAuto, bar, 0, 5);
        Mouse(evMouseMove, list, 2, 5);
        term.PushMouse(evMouseUp, statusItem);
        Check([&] {
            EXPECT_EQ(recorder->Keys, std::vector<std::uint16_t>{kbF5}) << "the key, once";
            c.Expect();
        });
        EXPECT_EQ(Run(), cmCancel) << "ended by the end of the script, by nothing else";
        EXPECT_TRUE(app->Probes.empty());
    }
}

// A key that comes while keys are queued keeps its place: nothing overtakes it, nothing is lost.
TEST_F(TrackingTest, TheKeyThatEndsTrackingKeepsItsPlaceAmongTheKeys) {
    Build();
    FocusLineAtItsStart();
    Mouse(evMouseDown, line, 3, 0);
    term.PushText("xyz");
    Check([&] {
        EXPECT_EQ(line->Data, "abxyzcdefghijklmnop") << "typed at the click, in order";
        EXPECT_EQ(line->CurPos, 5);
    });
    Run();
    EXPECT_TRUE(app->Probes.empty());
}

// A paste ends the tracking as a key does and then goes in where the click put the cursor; held
// button events after it move nothing any more.
TEST_F(TrackingTest, APasteEndsTheTrackingAndThenGoesIn) {
    Build();
    FocusLineAtItsStart();
    Mouse(evMouseDown, line, 3, 0);
    term.PushEvent(TEvent::Pasted("xyz"));
    Mouse(evMouseMove, line, 6, 0);
    Check([&] {
        EXPECT_EQ(line->Data, "abxyzcdefghijklmnop");
        EXPECT_EQ(line->CurPos, 5);
        EXPECT_EQ(line->SelStart, line->SelEnd) << "no drag after the paste";
    });
    Run();
    EXPECT_TRUE(app->Probes.empty());
}

// A key of the status line ends the tracking first and becomes its command afterwards, in the
// dialog's loop: it is not taken (and lost) inside the tracking.
TEST_F(TrackingTest, AStatusLineKeyEndsTheTrackingThenGivesItsCommand) {
    Build();
    Mouse(evMouseDown, button, 4, 0);
    Key(kbAltX);
    Check([&] {
        EXPECT_EQ(recorder->Commands, std::vector<std::uint16_t>{cmQuit});
        EXPECT_TRUE(recorder->Keys.empty());
    });
    Run();
    EXPECT_TRUE(app->Probes.empty());
}

// Esc while a window is dragged puts it back where it was and is used up by that; the dialog
// stays open. Any other key leaves it where it was dragged.
TEST_F(TrackingTest, EscWhileDraggingPutsTheWindowBack) {
    Build();
    const TPoint start = dialog->Origin;
    Mouse(evMouseDown, dialog, 20, 0);
    Mouse(evMouseMove, dialog, 24, 3);
    Check([&] {
        EXPECT_EQ(dialog->Origin, (TPoint{start.x + 4, start.y + 3}));
        EXPECT_TRUE(dialog->GetState(sfDragging));
    });
    Key(kbEsc);
    Check([&] {
        EXPECT_EQ(dialog->Origin, start);
        EXPECT_FALSE(dialog->GetState(sfDragging));
        EXPECT_TRUE(recorder->Keys.empty()) << "the Esc went to the drag";
        EXPECT_EQ(Text(dialog, 0, 0, 5), "\u2554\u2550[\u25A0]") << "drawn back in place";
    });
    // Dragged again and let go by a key: the key is the dialog's, the place the dragged one.
    Mouse(evMouseDown, dialog, 20, 0);
    Mouse(evMouseMove, dialog, 21, 0);
    Key(kbF5);
    Check([&] {
        EXPECT_EQ(dialog->Origin, (TPoint{start.x + 1, start.y}));
        EXPECT_EQ(recorder->Keys, std::vector<std::uint16_t>{kbF5});
    });
    EXPECT_EQ(Run(), cmCancel);
    EXPECT_TRUE(app->Probes.empty());
}

}  // namespace

}  // namespace kalviron
