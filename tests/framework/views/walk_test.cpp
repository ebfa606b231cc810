// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kalviron/framework/controls/stream_types.h"
#include "kalviron/framework/controls/t_input_line.h"
#include "kalviron/framework/controls/t_label.h"
#include "kalviron/framework/streams/t_memory_stream.h"
#include "kalviron/framework/views/t_group.h"

namespace kalviron {

namespace {

// A view that runs a test's hook whenever a walk reaches it: through ForEach, FirstThat, a
// broadcast or Valid.
class TStep : public TView {
  public:
    explicit TStep(std::function<bool(TStep*)>* hook) : TView(TRect(0, 0, 1, 1)), hook_(hook) {
        EventMask |= evBroadcast;
    }
    void HandleEvent(TEvent& event) override {
        if (event.What == evBroadcast && !(*hook_)(this)) ClearEvent(event);
    }
    bool Valid(std::uint16_t) override { return (*hook_)(this); }

  private:
    std::function<bool(TStep*)>* hook_;
};

enum class Walk { ForEach, FirstThat, Broadcast, Valid };

// Groups below and above the size where IndexOf starts to keep an index of positions.
struct WalkCase {
    Walk walk;
    int views;
};

class GroupWalk : public ::testing::TestWithParam<WalkCase> {
  protected:
    void SetUp() override {
        for (int i = 0; i < GetParam().views; ++i) {
            views.push_back(group.Insert(std::make_unique<TStep>(&hook)));
        }
    }
    // The views the walk reached, in the order it reached them.
    std::vector<TView*> Run() {
        std::vector<TView*> reached;
        const std::function<bool(TStep*)> visit = hook;
        hook = [&](TStep* v) {
            reached.push_back(v);
            return visit(v);
        };
        switch (GetParam().walk) {
            case Walk::ForEach:
                group.ForEach([](TView* v) { (void)v->Valid(cmValid); });
                break;
            case Walk::FirstThat:
                found = group.FirstThat([](TView* v) { return !v->Valid(cmValid); });
                break;
            case Walk::Broadcast: {
                TEvent event = TEvent::Broadcast(cmReceivedFocus);
                group.HandleEvent(event);
                break;
            }
            case Walk::Valid:
                (void)group.Valid(cmValid);
                break;
        }
        return reached;
    }
    // The views in the order the walk takes them: Valid asks the last inserted first.
    std::vector<TView*> InWalkOrder(std::vector<TView*> v) const {
        if (GetParam().walk == Walk::Valid) std::reverse(v.begin(), v.end());
        return v;
    }

    TGroup group{TRect(0, 0, 80, 25)};
    std::vector<TView*> views;
    std::function<bool(TStep*)> hook = [](TStep*) { return true; };
    TView* found = nullptr;  // what FirstThat answered
};

TEST_P(GroupWalk, ReachesEveryViewOnceInOrder) {
    EXPECT_EQ(Run(), InWalkOrder(views));
    EXPECT_EQ(found, nullptr);
}

// While the walk is at its second view, that view inserts a new one, destroys the third, takes
// the fourth out and puts it back (now the last) and takes the fifth out for good. The walk
// goes on over the views as they were: the gone ones are skipped, the one put back is still
// reached where it was, the new one not at all.
TEST_P(GroupWalk, SkipsTheViewsTheVisitTookAwayAndNotThoseItPutBack) {
    const std::vector<TView*> order = InWalkOrder(views);
    TView* second = order[1];
    TView* destroyed = order[2];
    TView* putBack = order[3];
    TView* takenOut = order[4];
    std::unique_ptr<TView> keptOut;
    TView* added = nullptr;
    hook = [&](TStep* v) {
        if (v == second) {
            // The new one first, so it cannot take the destroyed one's address.
            added = group.Insert(std::make_unique<TStep>(&hook));
            delete destroyed;
            group.Insert(group.Delete(putBack));
            keptOut = group.Delete(takenOut);
        }
        return true;
    };
    std::vector<TView*> expected = order;
    std::erase(expected, destroyed);
    std::erase(expected, takenOut);
    EXPECT_EQ(Run(), expected);

    // Positions follow the changes: the new view and the put-back one are at the end.
    const int n = static_cast<int>(group.Subviews().size());
    EXPECT_EQ(n, GetParam().views - 1);
    EXPECT_EQ(group.IndexOf(added), n - 2);
    EXPECT_EQ(group.IndexOf(putBack), n - 1);
    EXPECT_EQ(group.IndexOf(keptOut.get()), -1);
    for (int i = 0; i < n; ++i) EXPECT_EQ(group.IndexOf(group.At(i)), i);
}

// A view that answers false (Valid, FirstThat's test) or takes the broadcast ends the walk
// there, and FirstThat answers it; ForEach has no way to stop and goes on.
TEST_P(GroupWalk, StopsWhereAViewSaysSoExceptForEach) {
    const std::vector<TView*> order = InWalkOrder(views);
    hook = [&](TStep* v) { return v != order[2]; };
    const std::vector<TView*> reached = Run();
    if (GetParam().walk == Walk::ForEach) {
        EXPECT_EQ(reached, order);
    } else {
        EXPECT_EQ(reached, std::vector<TView*>(order.begin(), order.begin() + 3));
    }
    EXPECT_EQ(found, GetParam().walk == Walk::FirstThat ? order[2] : nullptr);
}

std::string CaseName(const ::testing::TestParamInfo<WalkCase>& info) {
    static const char* const kWalks[] = {"ForEach", "FirstThat", "Broadcast", "Valid"};
    return std::string(kWalks[static_cast<int>(info.param.walk)]) +
           std::to_string(info.param.views) + "Views";
}

INSTANTIATE_TEST_SUITE_P(Walks, GroupWalk,
                         ::testing::Values(WalkCase{Walk::ForEach, 6}, WalkCase{Walk::ForEach, 100},
                                           WalkCase{Walk::FirstThat, 6},
                                           WalkCase{Walk::FirstThat, 100},
                                           WalkCase{Walk::Broadcast, 6},
                                           WalkCase{Walk::Broadcast, 100}, WalkCase{Walk::Valid, 6},
                                           WalkCase{Walk::Valid, 100}),
                         CaseName);

// Labels stream their link as the position of the linked view: in a group large enough for
// IndexOf to keep positions, after changes to it, every label still finds its own line.
TEST(GroupLinks, LabelsOfALargeGroupKeepTheirLinksThroughAStream) {
    RegisterViews();
    TGroup group(TRect(0, 0, 80, 25));
    std::vector<TView*> doomed;
    for (int i = 0; i < 60; ++i) {
        auto* line = group.Insert(std::make_unique<TInputLine>(TRect(10, 0, 20, 1), 8));
        group.Insert(std::make_unique<TLabel>(TRect(0, 0, 9, 1), "~L~ine", line));
        if (i % 7 == 0) doomed.push_back(group.Insert(std::make_unique<TView>(TRect(0, 0, 1, 1))));
    }
    ASSERT_GE(group.IndexOf(doomed.back()), 0);  // positions known before the changes
    for (TView* v : doomed) delete v;

    TMemoryStream s;
    s.Put(&group);
    s.Seek(0);
    const std::unique_ptr<TGroup> loaded = s.GetAs<TGroup>();
    ASSERT_EQ(s.Status, stOk);
    ASSERT_EQ(loaded->Subviews().size(), 120u);
    for (int i = 0; i < 60; ++i) {
        const auto* label = dynamic_cast<const TLabel*>(loaded->At(2 * i + 1));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->Link, loaded->At(2 * i)) << "label " << i;
    }
}

}  // namespace

}  // namespace kalviron
