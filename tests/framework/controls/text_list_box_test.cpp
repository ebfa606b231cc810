// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/controls/controls_fixture.h"
#include "kalviron/framework/controls/t_scroll_bar.h"
#include "kalviron/framework/controls/t_text_list_box.h"
#include "kalviron/framework/streams/heap_string.h"
#include "kalviron/framework/streams/t_text_collection.h"
#include "kalviron/framework/terminal/keys.h"

namespace kalviron {

namespace {

// Texts that count how many of these collections were destroyed.
class CountedList : public TTextCollection {
  public:
    // The counter belongs to the caller and must outlive the list, whose destructor writes to it.
    CountedList(std::initializer_list<const char*> texts, int* destroyed) : destroyed_(destroyed) {
        for (const char* t : texts) InsertText(t);
    }
    ~CountedList() override { ++*destroyed_; }

  private:
    int* destroyed_;
};

class TextListBoxTest : public ControlsTest {
  protected:
    // The box gets a plain pointer to the bar before the bar itself is handed to the dialog. The
    // bar lies on the box's last column, 19, and is inserted after it.
    TTextListBox* Build(const std::vector<std::string>& items, int rows = 4) {
        auto bar = std::make_unique<TScrollBar>(TRect(19, 2, 20, 2 + rows));
        box = Add(std::make_unique<TTextListBox>(TRect(2, 2, 20, 2 + rows), bar.get(), items));
        Add(std::move(bar));
        box->Focus();
        return box;
    }
    std::uint16_t Data() {
        // Starts at a value other than 0, so a GetData that wrote nothing would not pass for a
        // focus on the first item.
        std::uint16_t focused = 0xFFFF;
        box->GetData(&focused);
        return focused;
    }
    // The record is 16 bits wide, so this reaches items up to 65535; the ones beyond need
    // FocusItem.
    void SetFocused(std::uint16_t item) { box->SetData(&item); }
    // The texts of the shown rows, trailing blanks dropped.
    std::vector<std::string> Shown(int rows) {
        std::vector<std::string> out;
        for (int y = 0; y < rows; ++y) {
            std::string text = Text(box, 1, y, 16);
            // For a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the
            // whole text is erased and the row reads as empty.
            text.erase(text.find_last_not_of(' ') + 1);
            out.push_back(text);
        }
        return out;
    }

    TTextListBox* box = nullptr;
};

TEST_F(TextListBoxTest, ShowsUtf8ItemsAsWrittenAndMalformedBytesAsReplacements) {
    // Five items for four rows: the last one is never on the screen here and is checked through
    // GetText alone.
    Build({"Tallinn", "Größe – Zürich", "東京", "bad \xFF byte", "cut \xC3"});
    Run();
    EXPECT_EQ(Shown(4),
              (std::vector<std::string>{"Tallinn", "Größe – Zürich", "東京", "bad \uFFFD byte"}));
    EXPECT_EQ(box->Range, 5);
    // Kept as given, and given back so.
    EXPECT_EQ(box->GetText(2, 20), "東京");
    EXPECT_EQ(box->GetText(2, 3), "東") << "cut at a column count, never inside a character";
    EXPECT_EQ(box->GetText(3, 20), "bad \xFF byte");
    EXPECT_EQ(box->GetText(4, 20), "cut \xC3");
}

TEST_F(TextListBoxTest, ItsDataIsTheFocusedItemAlone) {
    Build({"one", "two", "three", "four", "five", "six"});
    EXPECT_EQ(box->DataSize(), 2);
    SetFocused(2);
    EXPECT_EQ(box->Focused, 2);
    Key(kbDown);
    Check([&] { EXPECT_EQ(Data(), 3); });
    Run();
    SetFocused(99);  // past the end: the last item
    EXPECT_EQ(Data(), 5);
    box->SetItems({});
    SetFocused(3);  // nothing to focus
    // With no items there is no last one to fall back to, so the focus reads 0.
    EXPECT_EQ(Data(), 0);
    EXPECT_EQ(box->Range, 0);
}

TEST_F(TextListBoxTest, SeventyThousandItemsShowAndTheirDataStopsAtSixteenBits) {
    std::vector<std::string> items;
    for (int i = 1; i <= 70000; ++i) items.push_back("Größe " + std::to_string(i));
    Build(items);
    EXPECT_EQ(box->Range, 70000);
    // Moves to the last item, index 69999, which is more than the 16-bit record can hold.
    Key(kbCtrlPgDn);
    Check([&] { EXPECT_EQ(Shown(4).back(), "Größe 70000"); });
    Run();
    SetFocused(65535);
    EXPECT_EQ(Data(), 65535);
    // One past the largest 16-bit value. Stored in the record it would wrap to 0 and name the
    // first item, so GetData throws instead.
    box->FocusItem(65536);
    EXPECT_THROW(Data(), std::length_error);
}

TEST_F(TextListBoxTest, NewItemsReplaceTheCopyAndTheCallersVectorIsNotKept) {
    std::vector<std::string> items{"alpha", "beta", "gamma"};
    Build(items);
    // The caller's vector is changed and emptied before Run, so the old texts can only come from
    // the box's own copy.
    items[0] = "changed";
    items.clear();
    SetFocused(2);
    Run();
    EXPECT_EQ(Shown(3), (std::vector<std::string>{"alpha", "beta", "gamma"}));
    box->SetItems({"x", "y"});
    // The focus was on item 2, which the two new items do not have; new items start again at the
    // first.
    EXPECT_EQ(box->Focused, 0);
    EXPECT_EQ(box->Range, 2);
    Restart();
    // Restart destroyed the box along with its dialog, so the old pointer must not be used before
    // Build sets it again.
    box = nullptr;
    Build({"x", "y"});
    Run();
    EXPECT_EQ(Shown(3), (std::vector<std::string>{"x", "y", ""}));
}

TEST_F(TextListBoxTest, ListsGivenThroughNewListAreShownButNeverDisposed) {
    // Declared before the lists, because locals are destroyed in reverse order and both
    // destructors still count here.
    int destroyed = 0;
    CountedList first({"a1", "a2"}, &destroyed);
    CountedList second({"b1"}, &destroyed);
    Build({"own"});
    // Twice over lists the caller owns: the classic list box would dispose the first here.
    box->NewList(&first);
    box->NewList(&second);
    // Going back to the first list works only if replacing it did not destroy it.
    box->NewList(&first);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(box->List(), &first);
    EXPECT_EQ(box->Range, 2);
    Run();
    EXPECT_EQ(Shown(2), (std::vector<std::string>{"a1", "a2"}));
    box->NewList(nullptr);
    EXPECT_EQ(box->Range, 0);
    // The box holds texts of its own again when it is destroyed, after having shown lists that
    // belong to the caller.
    box->SetItems({"own again"});
    Restart();  // the dialog and the box go
    EXPECT_EQ(destroyed, 0);
    // Reading both lists after the box has gone shows that their texts were left alone too, not
    // just the list objects.
    EXPECT_EQ(first.TextAt(1), "a2");
    EXPECT_EQ(second.TextAt(0), "b1");
}

}  // namespace

}  // namespace kalviron
