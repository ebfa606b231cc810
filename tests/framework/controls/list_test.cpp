// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/controls/controls_fixture.h"
#include "kalviron/framework/controls/stream_types.h"
#include "kalviron/framework/controls/t_button.h"
#include "kalviron/framework/controls/t_list_box.h"
#include "kalviron/framework/controls/t_scroll_bar.h"
#include "kalviron/framework/streams/heap_string.h"
#include "kalviron/framework/streams/t_collection.h"
#include "kalviron/framework/streams/t_memory_stream.h"
#include "kalviron/framework/terminal/keys.h"

namespace kalviron {

namespace {

// Heap strings that count how many of these collections were destroyed.
class CountedTexts : public TCollection {
  public:
    CountedTexts(int count, int* destroyed) : TCollection(16, 4), destroyed_(destroyed) {
        for (int i = 0; i < count; ++i) Insert(NewStr("item " + std::to_string(i)));
    }
    ~CountedTexts() override {
        FreeAll();
        if (destroyed_ != nullptr) ++*destroyed_;
    }
    void FreeItem(void* item) override { DisposeStr(static_cast<PString>(item)); }

  private:
    int* destroyed_;
};

// A list box that shows lists owned elsewhere: it forgets the old one instead of disposing it.
class SharedListBox : public TListBox {
  public:
    using TListBox::TListBox;
    void NewList(TCollection* aList) override {
        if (aList == nullptr) return;
        ForgetList();
        TListBox::NewList(aList);
    }
};

void SetListData(TListBox& box, TCollection* list, std::uint16_t selection) {
    std::array<std::uint8_t, TListBox::kDataSize> rec{};
    std::memcpy(rec.data(), &list, sizeof list);
    std::memcpy(rec.data() + sizeof(void*), &selection, sizeof selection);
    box.SetData(rec.data());
}

class ListBoxTest : public ControlsTest {
  protected:
    // A list box of `rows` rows with its scroll bar on its last column, and a button after it.
    void Build(int rows, int count) {
        list = std::make_unique<CountedTexts>(count, nullptr);
        // As in a dialog: the bar covers the list box's last column, inserted after it.
        auto barView = std::make_unique<TScrollBar>(TRect(15, 2, 16, 2 + rows));
        bar = barView.get();
        box = Add(std::make_unique<SharedListBox>(TRect(2, 2, 16, 2 + rows), 1, bar));
        Add(std::move(barView));
        button = Add(std::make_unique<TButton>(TRect(30, 2, 40, 4), "~O~k", cmOK, bfNormal));
        SetListData(*box, list.get(), 0);
        box->Focus();
    }
    ~ListBoxTest() override {
        // Gone before the list it shows.
        if (box != nullptr) dialog->Delete(box);
    }

    std::unique_ptr<CountedTexts> list;
    TScrollBar* bar = nullptr;
    TListBox* box = nullptr;
    TButton* button = nullptr;
};

TEST_F(ListBoxTest, FocusedItemIsHighlightedAndTheBarShowsWhere) {
    Build(6, 16);
    SetListData(*box, list.get(), 9);
    Run();
    EXPECT_EQ(box->Focused, 9);
    EXPECT_EQ(box->TopItem, 4);  // scrolled just far enough
    EXPECT_EQ(Text(box, 0, 0, 13), " item 4      ");
    EXPECT_EQ(Text(box, 0, 5, 13), " item 9      ");
    EXPECT_EQ(Attr(box, 1, 5), DialogAttr(23));
    EXPECT_EQ(Attr(box, 1, 4), DialogAttr(22));
    // The thumb of six cells: value 9 of 0..15 sits on cell 3 of the four between the arrows.
    EXPECT_EQ(bar->Value, 9);
    EXPECT_EQ(Text(bar, 0, 0, 1), "▲");
    EXPECT_EQ(Text(bar, 0, 5, 1), "▼");
    std::string track;
    for (int y = 1; y < 5; ++y) track += Text(bar, 0, y, 1);
    EXPECT_EQ(track, "▒▒■▒");
    EXPECT_EQ(Attr(bar, 0, 1), DialogAttr(4));
    EXPECT_EQ(Attr(bar, 0, 0), DialogAttr(5));
}

TEST_F(ListBoxTest, UnfocusedListShowsItsItemInTheSelectedColour) {
    Build(3, 16);
    SetListData(*box, list.get(), 1);
    button->Focus();
    Run();
    EXPECT_EQ(Attr(box, 1, 1), DialogAttr(24));
    EXPECT_EQ(Attr(box, 1, 0), DialogAttr(22));
    EXPECT_NE(DialogAttr(23), DialogAttr(24));
}

TEST_F(ListBoxTest, EmptyListSaysSo) {
    Build(3, 0);
    Run();
    EXPECT_EQ(box->Range, 0);
    EXPECT_EQ(Text(box, 0, 0, 13), " <empty>     ");
    EXPECT_EQ(Text(bar, 0, 1, 1), "▓");  // nothing to scroll: no thumb
}

struct MoveCase {
    const char* name;
    std::vector<std::uint16_t> keys;
    int focused;
    int topItem;
};

TEST_F(ListBoxTest, KeysMoveTheFocusAndTheBarFollows) {
    const MoveCase cases[] = {
        {"down", {kbDown}, 1, 0},
        {"up at the top stays", {kbUp}, 0, 0},
        {"down past the page scrolls", {kbDown, kbDown, kbDown, kbDown}, 4, 2},
        {"page down", {kbPgDn}, 3, 1},
        {"page down twice", {kbPgDn, kbPgDn}, 6, 4},
        {"page up after that", {kbPgDn, kbPgDn, kbPgUp}, 3, 3},
        {"end: the page's last", {kbEnd}, 2, 0},
        {"home: the page's first", {kbPgDn, kbPgDn, kbHome}, 4, 4},
        {"ctrl+page down: the last", {kbCtrlPgDn}, 15, 13},
        {"down at the last stays", {kbCtrlPgDn, kbDown}, 15, 13},
        {"ctrl+page up: the first", {kbCtrlPgDn, kbCtrlPgUp}, 0, 0},
        {"page up at the top stays", {kbPgUp}, 0, 0},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (box != nullptr) dialog->Delete(box);
        Restart();
        Build(3, 16);
        for (std::uint16_t k : c.keys) Key(k);
        Run();
        EXPECT_EQ(box->Focused, c.focused);
        EXPECT_EQ(box->TopItem, c.topItem);
        EXPECT_EQ(bar->Value, c.focused);
    }
}

struct ColumnCase {
    const char* name;
    std::vector<std::uint16_t> keys;
    int focused;  // in a list of 30 items, 2 columns of 4 rows
    int topItem;
};

TEST(ListViewerColumns, LeftAndRightMoveAcrossColumnsAndPagesCountThem) {
    const ColumnCase cases[] = {
        {"right: the next column", {kbRight}, 4, 0},
        {"right past the page scrolls a column", {kbRight, kbRight}, 8, 4},
        {"left back", {kbRight, kbRight, kbLeft}, 4, 4},
        {"left at the first column stays", {kbLeft}, 0, 0},
        {"end: the page's last, both columns", {kbEnd}, 7, 0},
        {"page down: both columns", {kbPgDn}, 8, 4},
        {"ctrl+page down: the last", {kbCtrlPgDn}, 29, 24},
    };
    for (const ColumnCase& c : cases) {
        SCOPED_TRACE(c.name);
        TListViewer list(TRect(0, 0, 20, 4), 2, nullptr, nullptr);
        list.SetRange(30);
        for (std::uint16_t k : c.keys) {
            TEvent e = TEvent::Key(k);
            list.HandleEvent(e);
            EXPECT_EQ(e.What, evNothing);
        }
        EXPECT_EQ(list.Focused, c.focused);
        EXPECT_EQ(list.TopItem, c.topItem);
    }
    // In one column, Left and Right are not the list's: they go on to other views.
    TListViewer single(TRect(0, 0, 20, 4), 1, nullptr, nullptr);
    single.SetRange(30);
    for (std::uint16_t k : {kbRight, kbLeft}) {
        TEvent e = TEvent::Key(k);
        single.HandleEvent(e);
        EXPECT_EQ(e.What, evKeyDown);
        EXPECT_EQ(single.Focused, 0);
    }
}

TEST_F(ListBoxTest, ClickFocusesAndDragFollows) {
    Build(4, 16);
    button->Focus();
    Click(box, 3, 2);
    Check([&] {
        EXPECT_EQ(dialog->Current, box);
        EXPECT_EQ(box->Focused, 2);
    });

    // Dragging below the list scrolls one item per event.
    Mouse(evMouseDown, box, 3, 1);
    Mouse(evMouseMove, box, 3, 3);
    Mouse(evMouseMove, box, 3, 4);
    Mouse(evMouseAuto, box, 3, 4);
    Mouse(evMouseUp, box, 3, 4);
    Run();
    EXPECT_EQ(box->Focused, 5);
    EXPECT_EQ(box->TopItem, 2);
    EXPECT_EQ(bar->Value, 5);
}

TEST_F(ListBoxTest, DoubleClickSelectsTheItem) {
    Build(4, 16);
    auto* probe = Add(std::make_unique<BroadcastProbe>());
    Click(box, 3, 1);
    Check([&] { EXPECT_EQ(probe->Count(cmListItemSelected, box), 0); });
    Click(box, 3, 1, true);
    Key(kbSpace);
    Run();
    EXPECT_EQ(box->Focused, 1);
    EXPECT_EQ(probe->Count(cmListItemSelected, box), 2);
}

TEST_F(ListBoxTest, MovingTheBarMovesTheFocus) {
    Build(4, 16);
    button->Focus();
    Click(bar, 0, 3);  // the down arrow
    Check([&] {
        EXPECT_EQ(dialog->Current, box);  // a click on its bar focuses the list
        EXPECT_EQ(box->Focused, 1);
    });
    Click(bar, 0, 2);  // the page below the thumb: a page less one row
    Check([&] {
        EXPECT_EQ(box->Focused, 4);
        EXPECT_EQ(box->TopItem, 1);
    });
    // Dragging the thumb to the bottom focuses the last item.
    Mouse(evMouseDown, bar, 0, 1);
    Mouse(evMouseMove, bar, 0, 2);
    Mouse(evMouseUp, bar, 0, 2);
    Run();
    EXPECT_TRUE(app->Probes.empty());
    EXPECT_EQ(box->Focused, 15);
    EXPECT_EQ(bar->Value, 15);
}

TEST(ListBoxList, NewListDisposesTheOldOneButTheDestructorDoesNot) {
    int destroyed = 0;
    auto* first = new CountedTexts(3, &destroyed);
    auto second = std::make_unique<CountedTexts>(5, &destroyed);
    {
        TListBox box(TRect(0, 0, 10, 3), 1, nullptr);
        box.NewList(first);
        EXPECT_EQ(box.List(), first);
        EXPECT_EQ(box.Range, 3);
        box.Focused = 2;
        box.NewList(first);  // the same list again is no replacement
        EXPECT_EQ(destroyed, 0);
        EXPECT_EQ(box.Focused, 0);
        box.NewList(second.get());
        EXPECT_EQ(destroyed, 1);  // the first list went with it
        EXPECT_EQ(box.Range, 5);
        EXPECT_EQ(box.Focused, 0);
        EXPECT_EQ(box.GetText(4, 20), "item 4");
        EXPECT_EQ(box.GetText(4, 3), "ite");
        EXPECT_EQ(box.GetText(5, 20), "");
    }
    EXPECT_EQ(destroyed, 1);  // the list box never disposes the list it shows
    second.reset();
    EXPECT_EQ(destroyed, 2);
}

TEST(ListBoxList, OverrideThatForgetsKeepsSharedLists) {
    int destroyed = 0;
    CountedTexts shared(16, &destroyed);
    SharedListBox box(TRect(0, 0, 10, 3), 1, nullptr);
    for (int i = 0; i < 3; ++i) SetListData(box, &shared, static_cast<std::uint16_t>(i + 4));
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(box.Focused, 6);
    box.NewList(nullptr);  // keeps what it has
    EXPECT_EQ(box.List(), &shared);
    EXPECT_EQ(box.Focused, 6);
}

TEST(ListBoxData, PointerThenSelectionEndToEnd) {
    CountedTexts texts(16, nullptr);
    TScrollBar bar(TRect(9, 0, 10, 3));
    SharedListBox box(TRect(0, 0, 10, 3), 1, &bar);
    EXPECT_EQ(box.DataSize(), sizeof(void*) + 2);

    SetListData(box, &texts, 11);
    EXPECT_EQ(box.List(), &texts);
    EXPECT_EQ(box.Focused, 11);
    EXPECT_EQ(bar.Value, 11);
    EXPECT_EQ(bar.Max, 15);

    std::array<std::uint8_t, TListBox::kDataSize + 2> out;
    out.fill(0xAA);
    box.GetData(out.data());
    TCollection* list = nullptr;
    std::uint16_t selection = 0;
    std::memcpy(&list, out.data(), sizeof list);
    std::memcpy(&selection, out.data() + sizeof(void*), sizeof selection);
    EXPECT_EQ(list, &texts);
    EXPECT_EQ(selection, 11);
    EXPECT_EQ(out[TListBox::kDataSize], 0xAA);  // nothing written past its size

    // A selection beyond the list focuses its last item.
    SetListData(box, &texts, 300);
    EXPECT_EQ(box.Focused, 15);
}

// A list longer than 16 bits count: every item is reached and shown, its number is right; only
// the data record's 16-bit selection has a limit, and going past it is refused, not wrapped.
TEST_F(ListBoxTest, SeventyThousandItemsAreAllShownAndTheRecordRefusesWhatItCannotHold) {
    Build(4, 70000);
    EXPECT_EQ(box->Range, 70000);
    EXPECT_EQ(bar->Max, 69999);
    Key(kbCtrlPgDn);
    Check([this] {
        EXPECT_EQ(box->Focused, 69999);
        EXPECT_EQ(Text(box, 1, 3, 10), "item 69999");
        EXPECT_EQ(Text(box, 1, 0, 10), "item 69996");
        EXPECT_EQ(bar->Value, 69999);
    });
    Key(kbEsc);
    Run();

    struct Case {
        int Focused;
        bool Fits;
    };
    for (const Case c :
         {Case{0, true}, Case{65535, true}, Case{65536, false}, Case{69999, false}}) {
        box->FocusItem(c.Focused);
        std::array<std::uint8_t, TListBox::kDataSize> rec{};
        if (c.Fits) {
            box->GetData(rec.data());
            std::uint16_t selection = 0;
            std::memcpy(&selection, rec.data() + sizeof(void*), sizeof selection);
            EXPECT_EQ(selection, c.Focused);
            continue;
        }
        try {
            box->GetData(rec.data());
            ADD_FAILURE() << "item " << c.Focused << " was put into 16 bits";
        } catch (const std::length_error& e) {
            EXPECT_EQ(std::string(e.what()),
                      "TListBox::GetData: the focused item in its 16 bits: " +
                          std::to_string(c.Focused) + " is beyond the limit of 65535");
        }
    }
}

// A stream holds a list viewer's numbers in 16 signed bits: beyond them Store refuses.
TEST(ListBoxStream, NumbersBeyondSixteenSignedBitsAreRefused) {
    RegisterViews();
    struct Case {
        int Count;
        bool Fits;
    };
    for (const Case c : {Case{32767, true}, Case{32768, false}, Case{40000, false}}) {
        CountedTexts texts(c.Count, nullptr);
        TListBox box(TRect(0, 0, 10, 3), 1, nullptr);  // leaves its list alone when it goes
        SetListData(box, &texts, 0);
        TMemoryStream s;
        if (c.Fits) {
            s.Put(&box);
            EXPECT_EQ(s.Status, stOk);
        } else {
            EXPECT_THROW(s.Put(&box), std::length_error) << c.Count;
        }
    }
}

TEST(ListBoxStream, PutAndGetKeepTheBarLinkAndTheNumbers) {
    RegisterViews();
    TDialog d(TRect(0, 0, 30, 10), "Lists");
    auto* bar = d.Insert(std::make_unique<TScrollBar>(TRect(20, 1, 21, 5)));
    auto* box = d.Insert(std::make_unique<TListBox>(TRect(5, 1, 21, 5), 1, bar));
    box->HelpCtx = 9;
    TMemoryStream s;
    s.Put(&d);
    s.Seek(0);
    auto loaded = s.GetAs<TDialog>();
    ASSERT_EQ(s.Status, stOk);
    ASSERT_NE(loaded, nullptr);
    loaded->Awaken();
    TListBox* loadedBox = nullptr;
    TScrollBar* loadedBar = nullptr;
    for (TView* v : loaded->Subviews()) {
        if (auto* b = dynamic_cast<TListBox*>(v)) loadedBox = b;
        if (auto* b = dynamic_cast<TScrollBar*>(v)) loadedBar = b;
    }
    ASSERT_NE(loadedBox, nullptr);
    ASSERT_NE(loadedBar, nullptr);
    EXPECT_EQ(loadedBox->VScrollBar, loadedBar);
    EXPECT_EQ(loadedBox->HScrollBar, nullptr);
    EXPECT_EQ(loadedBox->NumCols, 1);
    EXPECT_EQ(loadedBox->HelpCtx, 9);
    EXPECT_EQ(loadedBox->List(), nullptr);
    EXPECT_EQ(loadedBox->Range, 0);
    EXPECT_EQ(loadedBox->GetBounds(), box->GetBounds());
}

TEST(ListBoxStream, DamagedNumbersAreRefusedOrClamped) {
    RegisterViews();
    TListBox box(TRect(0, 0, 10, 3), 1, nullptr);
    TMemoryStream good;
    good.Put(&box);
    auto b = good.Bytes();
    const std::vector<std::uint8_t> all(b.begin(), b.end());
    // The tail: the two links, NumCols, TopItem, Focused, Range (16 bits each).
    const std::size_t numColsAt = all.size() - 8;
    {
        auto damaged = all;
        damaged[numColsAt] = 0;  // no columns: nothing could be drawn
        TMemoryStream s(damaged);
        auto loaded = s.GetAs<TListBox>();
        EXPECT_EQ(s.Status, stDataError);
    }
    {
        auto damaged = all;
        damaged[all.size() - 10] = 0x05;  // a link to a view the list box has no owner for
        damaged[all.size() - 9] = 0x00;
        damaged[all.size() - 1] = 0x7F;  // a huge range without a list
        TMemoryStream s(damaged);
        auto loaded = s.GetAs<TListBox>();
        ASSERT_NE(loaded, nullptr);
        loaded->Awaken();
        EXPECT_EQ(loaded->VScrollBar, nullptr);
        EXPECT_EQ(loaded->Range, 0);
        EXPECT_EQ(loaded->GetText(3, 10), "");
    }
}

}  // namespace

}  // namespace kalviron
