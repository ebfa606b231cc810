// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kalviron/framework/views/t_desktop.h"
#include "kalviron/framework/views/t_program.h"
#include "support/test_views.h"

namespace kalviron {

using namespace test_support;

namespace {

// Puts small probe views into groups and checks which view becomes current and which ones carry
// the selected and focused states. The earlier tests use a group with no owner and move the
// current view directly through SelectNext and SetCurrent. Two later ones insert the group into
// the desktop of a test application, so focus comes down from the program and mouse events go
// through its HandleEvent. Probes given a log append what they receive to it, so a test clears the
// log just before the step it wants to observe.
std::unique_ptr<TProbe> Control(int x, const char* name, std::vector<std::string>* log = nullptr,
                                bool selectable = true) {
    auto v = std::make_unique<TProbe>(TRect(x, 1, x + 3, 2), name[0], log, name);
    if (selectable) v->Options |= ofSelectable;
    return v;
}

// a, b (not selectable), c, d (disabled), e (hidden), f: a built dialog-like group.
struct TabOrder : ::testing::Test {
    // Insertion order is the tab order, and it also fixes the indexes: a is 0 and f is 5, counting
    // the views that can't be selected.
    TGroup g{TRect(0, 0, 40, 5)};
    TView* a = g.Insert(Control(0, "a"));
    TView* b = g.Insert(Control(4, "b", nullptr, false));
    TView* c = g.Insert(Control(8, "c"));
    TView* d = g.Insert(Control(12, "d"));
    TView* e = g.Insert(Control(16, "e"));
    TView* f = g.Insert(Control(20, "f"));
    void SetUp() override {
        // f is already current when d and e drop out, so these two calls leave the current view
        // alone.
        d->SetState(sfDisabled, true);
        e->Hide();
    }
};

TEST_F(TabOrder, InsertMakesTheLastSelectableCurrent) {
    EXPECT_EQ(g.Current, f);
    EXPECT_TRUE(f->GetState(sfSelected));
    EXPECT_FALSE(a->GetState(sfSelected));
    EXPECT_FALSE(f->GetState(sfFocused));  // the group itself is not focused
}

// From f the first step wraps to a, then b is skipped for c, and d and e are skipped for f, which
// gives a, c, f, a.
TEST_F(TabOrder, ForwardsFalseGoesOnInInsertionOrderAndWraps) {
    std::vector<TView*> seen;
    for (int i = 0; i < 4; ++i) {
        g.SelectNext(false);
        seen.push_back(g.Current);
    }
    EXPECT_EQ(seen, (std::vector<TView*>{a, c, f, a}));
    // IndexOf and At count every subview, not just the selectable ones, so c is 2 even though b
    // can't take the selection. Six views make 6 the first index past the end.
    EXPECT_EQ(g.IndexOf(c), 2);
    EXPECT_EQ(g.At(2), c);
    EXPECT_EQ(g.At(6), nullptr);
    EXPECT_EQ(g.At(-1), nullptr);
    EXPECT_EQ(g.IndexOf(nullptr), -1);
}

TEST_F(TabOrder, ForwardsTrueGoesBackAndWrapsFromTheFirstToTheLast) {
    // Starting from a, the first step back wraps to f. The next ones pass e and d to reach c, then
    // b to reach a.
    g.SetCurrent(a);
    std::vector<TView*> seen;
    for (int i = 0; i < 4; ++i) {
        g.SelectNext(true);
        seen.push_back(g.Current);
    }
    EXPECT_EQ(seen, (std::vector<TView*>{f, c, a, f}));
}

TEST_F(TabOrder, SelectionStateFollowsCurrentOnly) {
    g.SelectNext(false);
    EXPECT_TRUE(a->GetState(sfSelected));
    EXPECT_FALSE(f->GetState(sfSelected));
    int selected = 0;
    // Counting over all the subviews catches a flag left behind on a view the test doesn't name.
    for (TView* v : g.Subviews()) selected += v->GetState(sfSelected) ? 1 : 0;
    EXPECT_EQ(selected, 1);
}

TEST(FocusTest, NothingElseToSelectLeavesCurrentAlone) {
    TGroup g(TRect(0, 0, 10, 2));
    TView* only = g.Insert(Control(0, "o"));
    g.Insert(Control(4, "n", nullptr, false));
    // o is current already and n isn't selectable, so there is no candidate and the result is null
    // rather than o itself.
    EXPECT_EQ(g.FindNext(false), nullptr);
    g.SelectNext(true);
    EXPECT_EQ(g.Current, only);
    TGroup empty(TRect(0, 0, 1, 1));
    EXPECT_EQ(empty.FindNext(false), nullptr);
    empty.SelectNext(false);
    EXPECT_EQ(empty.Current, nullptr);
}

TEST(FocusTest, FocusFollowsTheFocusedChainAndIsBroadcast) {
    MemoryTerminal term;
    TTestApplication app(term);
    std::vector<std::string> log;
    auto g = std::make_unique<TGroup>(TRect(5, 5, 40, 10));
    auto watcher = std::make_unique<TProbe>(TRect(0, 0, 1, 1), 'w', &log, "w");
    // The watcher isn't selectable, so it takes no part in the focus change and just records the
    // broadcasts.
    watcher->EventMask |= evBroadcast;
    g->Insert(std::move(watcher));
    TView* a = g->Insert(Control(2, "a"));
    TView* b = g->Insert(Control(6, "b"));
    // b is current in its group, but the group has no owner yet, so there is no focus to pass on.
    EXPECT_FALSE(b->GetState(sfFocused));
    auto* group = DeskTop->Insert(std::move(g));
    // The desktop is focused in the program, so the inserted group and its current view are.
    EXPECT_EQ(DeskTop->Current, group);
    EXPECT_TRUE(group->GetState(sfFocused));
    EXPECT_TRUE(b->GetState(sfFocused));
    // Drops whatever the insertion logged, so that the comparison below sees the change from b to
    // a alone.
    log.clear();
    EXPECT_TRUE(a->Focus());
    EXPECT_TRUE(a->GetState(sfFocused));
    EXPECT_FALSE(b->GetState(sfFocused));
    // The order matters: the release by b is announced before the receipt by a.
    EXPECT_EQ(log, (std::vector<std::string>{"w:broadcast " + std::to_string(cmReleasedFocus),
                                             "w:broadcast " + std::to_string(cmReceivedFocus)}));
    EXPECT_EQ(app.GetHelpCtx(), hcNoContext);
}

TEST(FocusTest, AClickSelectsAndOnlyFirstClickViewsSeeIt) {
    MemoryTerminal term;
    TTestApplication app(term);
    std::vector<std::string> log;
    auto* g = DeskTop->Insert(std::make_unique<TGroup>(TRect(0, 0, 40, 5)));
    TView* a = g->Insert(Control(0, "a", &log));
    TView* b = g->Insert(Control(4, "b", &log));
    b->Options |= ofFirstClick;
    // b has to be current first, so that the click on a really moves the focus.
    g->SetCurrent(b);
    TEvent click = TEvent::MouseEvent(evMouseDown, {1, 2});  // a, on the desktop's row 1
    app.HandleEvent(click);
    EXPECT_EQ(g->Current, a);
    EXPECT_EQ(click.What, evNothing);
    EXPECT_TRUE(log.empty());  // a takes the focus and swallows the click
    g->SetCurrent(a);
    // Column 5 lies in b, which covers columns 4 to 6. Having ofFirstClick, b both becomes current
    // and receives the same click.
    TEvent second = TEvent::MouseEvent(evMouseDown, {5, 2});
    app.HandleEvent(second);
    EXPECT_EQ(g->Current, b);
    EXPECT_EQ(log, std::vector<std::string>{"b:down"});
}

TEST(FocusTest, AValidatingViewCanRefuseToLetTheFocusGo) {
    TGroup g(TRect(0, 0, 20, 2));
    auto* a = static_cast<TProbe*>(g.Insert(Control(0, "a")));
    TView* b = g.Insert(Control(4, "b"));
    // The group has no owner to give it the focus, so the state is set by hand.
    g.SetState(sfFocused, true);
    g.SetCurrent(a);
    // Set after a has become current, so the refusal concerns a losing the focus, not gaining it.
    a->Options |= ofValidate;
    a->Accepts = false;
    EXPECT_FALSE(b->Focus());
    EXPECT_EQ(g.Current, a);
    a->Accepts = true;
    EXPECT_TRUE(b->Focus());
    EXPECT_EQ(g.Current, b);
}

}  // namespace

}  // namespace kalviron
