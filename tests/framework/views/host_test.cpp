// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kalviron/framework/views/t_group.h"
#include "kalviron/framework/views/view_host.h"
#include "support/test_views.h"

namespace kalviron {

using namespace test_support;

namespace {

// A group that is its own host, with no program and no terminal: what the views need of a
// program is all in the host interface.
class TScreenHost : public TGroup, public ViewHost {
  public:
    explicit TScreenHost(TPoint size) : TGroup(TRect({0, 0}, size)), Screen(size) {}

    ViewHost* Host() const override { return const_cast<TScreenHost*>(this); }
    TScreenBuffer& ScreenForWriting() override {
        ++Writes;
        return Screen;
    }
    bool EventPending() override { return Pending; }
    bool EventsEnded() const override { return Ended; }
    void RetryInput() override { ++Retries; }
    void PutEventFirst(const TEvent& event) override { GivenBack.push_back(event); }
    void Beep() override { ++Beeps; }

    TScreenBuffer Screen;
    int Writes = 0;
    int Retries = 0;
    int Beeps = 0;
    std::vector<TEvent> GivenBack;
    bool Pending = false;
    bool Ended = true;
};

// Counts its draws.
class TCountingProbe : public TProbe {
  public:
    using TProbe::TProbe;
    void Draw() override {
        ++Draws;
        TProbe::Draw();
    }
    int Draws = 0;
};

TEST(ViewHost, ViewsDrawIntoTheScreenOfTheHostTheirOwnersLeadTo) {
    TScreenHost host({10, 3});
    auto* inner = host.Insert(std::make_unique<TGroup>(TRect(2, 1, 8, 3)));
    auto* probe = inner->Insert(std::make_unique<TProbe>(TRect(1, 0, 3, 1), 'x'));
    EXPECT_EQ(probe->Host(), static_cast<ViewHost*>(&host));
    probe->DrawView();
    EXPECT_EQ(host.Screen.At(3, 1).Char, 'x');
    EXPECT_EQ(host.Screen.At(4, 1).Char, 'x');
    EXPECT_EQ(host.Screen.At(5, 1).Char, ' ');

    // Taken out of the host's tree, it has no host: it draws nothing and its input has ended.
    std::unique_ptr<TView> alone = inner->Delete(probe);
    const int writes = host.Writes;
    alone->DrawView();
    alone->WriteChar(0, 0, 'y', 1, 2);
    EXPECT_EQ(alone->Host(), nullptr);
    EXPECT_EQ(host.Writes, writes);
    EXPECT_FALSE(alone->Exposed());
    EXPECT_FALSE(alone->EventAvail());
    EXPECT_TRUE(alone->InputEnded());
    alone->Beep();  // no terminal to sound
    EXPECT_EQ(host.Beeps, 0);
}

TEST(ViewHost, InputStateComesFromTheHost) {
    TScreenHost host({10, 3});
    auto* probe = host.Insert(std::make_unique<TProbe>(TRect(0, 0, 2, 1), 'x'));
    host.Pending = true;
    host.Ended = false;
    EXPECT_TRUE(probe->EventAvail());
    EXPECT_FALSE(probe->InputEnded());
    host.Pending = false;
    host.Ended = true;
    EXPECT_FALSE(probe->EventAvail());
    EXPECT_TRUE(probe->InputEnded());
    probe->Beep();
    EXPECT_EQ(host.Beeps, 1);

    // Every modal loop asks the host for input again before it starts, and ends at once when
    // the host says input has ended.
    auto* dialog = host.Insert(std::make_unique<TGroup>(TRect(0, 0, 5, 2)));
    EXPECT_EQ(host.ExecView(dialog), cmCancel);
    EXPECT_EQ(host.Retries, 1);
}

TEST(ViewHost, ARelayoutDrawsEachViewOnceAndAClippedRedrawStaysInItsArea) {
    TScreenHost host({20, 4});
    auto* probe = host.Insert(std::make_unique<TCountingProbe>(TRect(0, 0, 20, 4), 'p'));
    probe->GrowMode = gfGrowHiX;
    probe->Draws = 0;
    host.ChangeBounds(TRect(0, 0, 18, 4));
    EXPECT_EQ(probe->Draws, 1);  // not once for its own change and again for the group's
    EXPECT_EQ(host.Drawing().Lock, 0);

    // Cells outside the redrawn area keep what they had.
    host.Screen.At(0, 0).Char = '-';
    host.Screen.At(5, 2).Char = '-';
    host.DrawArea(TRect(4, 1, 8, 3));
    EXPECT_EQ(host.Screen.At(0, 0).Char, '-');
    EXPECT_EQ(host.Screen.At(5, 2).Char, 'p');
    EXPECT_FALSE(host.Drawing().Clip.has_value());
}

}  // namespace

}  // namespace kalviron
