// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kalviron/framework/controls/hot_key.h"
#include "kalviron/framework/views/t_desktop.h"
#include "kalviron/framework/views/t_program.h"
#include "support/test_views.h"

namespace kalviron {

using namespace test_support;

namespace {

// A control with a "~X~" hot key: Alt+X always, the plain letter only after the focused view
// had its chance (post-process), as labels and buttons do.
class THotKeyView : public TProbe {
  public:
    // The title and the log go to different owners: the title is kept here for its marked letter,
    // while the log pointer goes to TProbe and must outlive the view.
    THotKeyView(const TRect& r, std::string title, std::vector<std::string>* log)
        : TProbe(r, 'h', log, "hot"), Title(std::move(title)) {
        // Without this flag the group would call the view only when it is current, and the plain
        // letter could never match below.
        Options |= ofPostProcess;
    }
    // Calls TView's handler and not TProbe's, so the log gets no "hot:key" entry for keys that
    // merely pass by, only the "hot:alt" or "hot:plain" written here.
    void HandleEvent(TEvent& event) override {
        TView::HandleEvent(event);
        if (event.What != evKeyDown) return;
        const char c = HotKey(Title);
        const bool alt = event.KeyDown.KeyCode == GetAltCode(c);
        // Clearing bit 0x20 folds a lower-case letter to upper case: 'n' (0x6E) becomes 'N'
        // (0x4E), which is what the title "~N~ame" is compared with.
        const auto typed = static_cast<char>(event.KeyDown.CharCode() & 0xDF);
        // Reads the phase from the owner, so the view has to be in a group before it gets a key.
        const bool plain = Owner->Phase == TPhase::phPostProcess && typed == c;
        if (alt || plain) {
            Log->push_back(std::string("hot:") + (alt ? "alt" : "plain"));
            // The cleared event tells the group that the key is used up.
            ClearEvent(event);
        }
    }
    std::string Title;
};

// The order of the fields matters: Add() uses both log and g, so they are declared before the
// probes that call it. The probes go in as pre, post, focused, which differs from the expected
// routing order, so a group that simply followed insertion order would fail.
struct RoutingPhaseTest : ::testing::Test {
    std::vector<std::string> log;
    TGroup g{TRect(0, 0, 40, 10)};
    TProbe* pre = Add("pre", ofPreProcess);
    TProbe* post = Add("post", ofPostProcess);
    TProbe* focused = Add("focused", ofSelectable);

    // Options are set before Insert(), so the group already sees a selectable view when it takes
    // it in; no test here calls SetCurrent(). The group owns the probe and the returned pointer
    // only borrows it.
    TProbe* Add(const char* name, std::uint16_t options) {
        auto v = std::make_unique<TProbe>(TRect(0, 0, 2, 1), name[0], &log, name);
        v->Options |= options;
        return g.Insert(std::move(v));
    }
};

TEST_F(RoutingPhaseTest, FocusedEventsGoPreFocusedPostInThatOrder) {
    TEvent e = TEvent::Command(200);
    g.HandleEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"pre:command 200", "focused:command 200",
                                             "post:command 200"}));
    // The phase has to be back at its resting value, or a view that reads Owner->Phase later would
    // act as if post-processing were still going on.
    EXPECT_EQ(g.Phase, TPhase::phFocused);
}

TEST_F(RoutingPhaseTest, APreProcessViewCatchesItsCommandBeforeTheFocusedOne) {
    pre->TakesCommand = 101;
    TEvent e = TEvent::Command(101);
    g.HandleEvent(e);
    EXPECT_EQ(e.What, evNothing);
    // A taken event carries the view that took it in InfoPtr, which is how a sender learns who
    // answered.
    EXPECT_EQ(e.Message.InfoPtr, pre);
    EXPECT_EQ(log, std::vector<std::string>{"pre:command 101"});
}

TEST_F(RoutingPhaseTest, KeysTakenByTheFocusedViewNeverReachPostProcess) {
    focused->TakesKey = KeyCodeOfChar('a');
    TEvent e = TEvent::Key(KeyCodeOfChar('a'));
    g.HandleEvent(e);
    // 7777 is 0x1E61, the key code of 'a'. The pre-process view still sees the key, because it
    // comes before the focused one.
    EXPECT_EQ(log, (std::vector<std::string>{"pre:key 7777", "focused:key 7777"}));
}

TEST(RoutingTest, PlainHotKeyOnlyWhenTheFocusedViewDidNotTakeTheKey) {
    std::vector<std::string> log;
    TGroup g(TRect(0, 0, 40, 10));
    g.Insert(std::make_unique<THotKeyView>(TRect(0, 0, 5, 1), "~N~ame", &log));
    auto* input = g.Insert(std::make_unique<TProbe>(TRect(0, 1, 5, 2), 'i', &log, "input"));
    input->Options |= ofSelectable;
    // ofSelectable was set only after the insertion here, so the view is made current explicitly.
    g.SetCurrent(input);
    input->TakesKey = KeyCodeOfChar('n');  // an input line takes the letters it is typed

    TEvent typed = TEvent::Key(KeyCodeOfChar('n'));
    g.HandleEvent(typed);
    TEvent upper = TEvent::Key(KeyCodeOfChar('N'));  // not taken by the input view
    g.HandleEvent(upper);
    TEvent alt = TEvent::Key(kbAltN);
    g.HandleEvent(alt);
    // Three keys, five entries: 'n' stops at the input view, while 'N' and Alt+N are logged there
    // first and then reach the hot key view.
    EXPECT_EQ(log, (std::vector<std::string>{"input:key " + std::to_string(KeyCodeOfChar('n')),
                                             "input:key " + std::to_string(KeyCodeOfChar('N')),
                                             "hot:plain", "input:key " + std::to_string(kbAltN),
                                             "hot:alt"}));
}

TEST(RoutingTest, DisabledViewsAndMaskedEventsReachNoView) {
    std::vector<std::string> log;
    TGroup g(TRect(0, 0, 40, 10));
    // This view has both the option and the mask bit it needs, so its disabled state is the one
    // thing that can keep both events from it.
    auto* off = g.Insert(std::make_unique<TProbe>(TRect(0, 0, 5, 5), 'o', &log, "off"));
    off->Options |= ofPreProcess;
    off->EventMask |= evBroadcast;
    off->SetState(sfDisabled, true);
    auto* deaf = g.Insert(std::make_unique<TProbe>(TRect(0, 0, 5, 5), 'd', &log, "deaf"));
    deaf->Options |= ofPreProcess;  // no evBroadcast in its mask
    TEvent b = TEvent::Broadcast(300);
    g.HandleEvent(b);
    TEvent c = TEvent::Command(301);
    g.HandleEvent(c);
    // The broadcast is masked out of the second view, but the command gets through, which shows
    // that the view itself can be reached.
    EXPECT_EQ(log, std::vector<std::string>{"deaf:command 301"});
}

TEST(RoutingTest, BroadcastsReachEveryViewUntilOneTakesIt) {
    std::vector<std::string> log;
    TGroup g(TRect(0, 0, 40, 10));
    std::vector<TProbe*> views;
    for (const char* name : {"x", "y", "z"}) {
        auto* v = g.Insert(std::make_unique<TProbe>(TRect(0, 0, 1, 1), name[0], &log, name));
        v->EventMask |= evBroadcast;
        views.push_back(v);
    }
    TEvent all = TEvent::Broadcast(cmDefault);
    g.HandleEvent(all);
    EXPECT_EQ(log.size(), 3u);
    log.clear();
    views[1]->TakesCommand = cmDefault;
    // Message hands back the view that took it.
    EXPECT_EQ(Message(&g, evBroadcast, cmDefault, nullptr), views[1]);
    // cmDefault is 14. The view z has no entry, since y had already taken the broadcast.
    EXPECT_EQ(log, (std::vector<std::string>{"x:broadcast 14", "y:broadcast 14"}));
    // With no taker the result is null, and so it is with no receiver at all in the call after
    // this one.
    EXPECT_EQ(Message(&g, evBroadcast, 400, nullptr), nullptr);
    EXPECT_EQ(Message(nullptr, evBroadcast, 400, nullptr), nullptr);
}

TEST(RoutingTest, TheMouseGoesToTheFrontMostVisibleViewUnderIt) {
    MemoryTerminal term;
    TTestApplication app(term);
    std::vector<std::string> log;
    // The desktop starts at screen row 1, so the group's top left cell is screen (10, 6).
    auto* g = DeskTop->Insert(std::make_unique<TGroup>(TRect(10, 5, 50, 15)));
    auto* back = g->Insert(std::make_unique<TProbe>(TRect(0, 0, 20, 5), 'b', &log, "back"));
    auto* front = g->Insert(std::make_unique<TProbe>(TRect(10, 2, 30, 8), 'f', &log, "front"));
    auto* hidden = g->Insert(std::make_unique<TProbe>(TRect(0, 0, 40, 10), 'h', &log, "hidden"));
    // Inserted last and as large as the group, this view would get both clicks inside it if hiding
    // did not take it out of the search.
    hidden->Hide();
    back->TakesMouse = front->TakesMouse = true;
    // Screen (25, 9) is group (15, 3): inside both; (12, 7) is group (2, 1): back only.
    for (TPoint p : {TPoint{25, 9}, TPoint{12, 7}, TPoint{5, 5}}) {
        TEvent e = TEvent::MouseEvent(evMouseDown, p);
        app.HandleEvent(e);
    }
    // The third point, column 5, lies left of the group, which starts at column 10, so it adds no
    // entry.
    EXPECT_EQ(log, (std::vector<std::string>{"front:down", "back:down"}));
}

}  // namespace

}  // namespace kalviron
