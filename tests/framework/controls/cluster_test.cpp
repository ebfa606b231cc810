// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/controls/controls_fixture.h"
#include "kalviron/framework/controls/stream_types.h"
#include "kalviron/framework/controls/t_button.h"
#include "kalviron/framework/controls/t_check_boxes.h"
#include "kalviron/framework/controls/t_input_line.h"
#include "kalviron/framework/controls/t_radio_buttons.h"
#include "kalviron/framework/streams/t_memory_stream.h"
#include "kalviron/framework/streams/t_stream_rec.h"
#include "kalviron/framework/terminal/keys.h"

namespace kalviron {

namespace {

// Checks check box and radio button clusters in three ways: driven by queued keys and mouse events
// inside a dialog, called directly without one, and written to and read back from memory streams.
// The dialog tests insert their controls, settle which one has the focus, queue the input, and
// then call Run(); the assertions afterwards look at drawn cells, at Sel and at the data.
// Insertion order matters, since the control inserted last starts with the focus. The stream tests
// register the types first and rewind before reading, and the damaged ones patch or cut the bytes
// of a good record.
std::unique_ptr<TSItem> ThreeItems() {
    return NewSItem("~O~ne", NewSItem("~T~wo", NewSItem("T~h~ree")));
}

// Reads the value through GetData, as a dialog's record would, so a test sees the 16 bits that are
// exchanged and not the wider Value field. GetData writes exactly two bytes, which is what v has
// room for.
std::uint16_t DataOf(TCluster& c) {
    std::uint16_t v = 0;
    c.GetData(&v);
    return v;
}

// A check box cluster drawn with a bit marker, the way a program shows register bits.
class BitBoxes : public TCheckBoxes {
  public:
    using TCheckBoxes::TCheckBoxes;
    // The string is the box of an unmarked item, and the character takes the place of its middle
    // cell when the item is marked: with value 0b10, item 0 draws " [0] " and item 1 draws " [1]
    // ".
    void Draw() override { DrawBox(" [0] ", '1'); }
};

class ClusterTest : public ControlsTest {};

// The chain is handed over by unique_ptr and its texts are kept with their tildes, which mark the
// hot letter. A null chain is a valid empty cluster.
TEST(ClusterItems, NewSItemChainBecomesTheTextsInOrder) {
    TCheckBoxes c(TRect(0, 0, 20, 3), ThreeItems());
    ASSERT_EQ(c.Strings.size(), 3u);
    EXPECT_EQ(c.Strings[0], "~O~ne");
    EXPECT_EQ(c.Strings[2], "T~h~ree");
    TCheckBoxes none(TRect(0, 0, 20, 3), nullptr);
    EXPECT_TRUE(none.Strings.empty());
}

TEST_F(ClusterTest, CheckBoxesShowMarksAndTheFocusedItem) {
    auto* c = Add(std::make_unique<TCheckBoxes>(TRect(2, 2, 20, 5), ThreeItems()));
    Add(std::make_unique<TButton>(TRect(30, 2, 40, 4), "O~K~", cmOK, bfDefault));
    // One bit an item, the lowest for the first: 0b101 marks One and Three. SetData takes an
    // untyped pointer and reads two bytes, so the variable must be 16 bits wide.
    const std::uint16_t value = 0b101;
    c->SetData(&value);
    // The button went in last and holds the focus; this step moves it to the cluster, without
    // which no item would be highlighted.
    dialog->SelectNext(false);
    Run();
    EXPECT_EQ(Text(c, 0, 0, 18), " [X] One          ");
    EXPECT_EQ(Text(c, 0, 1, 18), " [ ] Two          ");
    EXPECT_EQ(Text(c, 0, 2, 18), " [X] Three        ");
    // The selected item of the focused cluster is highlighted, its hot key in the shortcut colour.
    EXPECT_EQ(Attr(c, 6, 0), DialogAttr(17));
    // The box takes columns 0 to 4, so column 5 is the hot letter "O" and column 6 the ordinary
    // letter "n".
    EXPECT_EQ(Attr(c, 5, 0), DialogAttr(18));
    EXPECT_EQ(Attr(c, 6, 1), DialogAttr(16));
    EXPECT_EQ(Attr(c, 5, 1), DialogAttr(18));
    // Were these two colours equal, the checks of column 6 above would pass even with no highlight
    // drawn.
    EXPECT_NE(DialogAttr(16), DialogAttr(17));
    // The cursor sits on the selected item's marker.
    EXPECT_TRUE(term.Cursor().Visible);
    EXPECT_EQ(term.Cursor().Where, At(c, 2, 0));
}

TEST_F(ClusterTest, UnfocusedClusterShowsNoSelectedItem) {
    auto* c = Add(std::make_unique<TCheckBoxes>(TRect(2, 2, 20, 5), ThreeItems()));
    Add(std::make_unique<TButton>(TRect(30, 2, 40, 4), "O~K~", cmOK, bfDefault));
    Run();  // the button, inserted last, has the focus
    EXPECT_EQ(Attr(c, 6, 0), DialogAttr(16));
    EXPECT_NE(term.Cursor().Where, At(c, 2, 0));
}

TEST_F(ClusterTest, BitMarkerSubclassDrawsItsOwnBox) {
    auto* c = Add(std::make_unique<BitBoxes>(TRect(2, 2, 12, 4), NewSItem("A", NewSItem("B"))));
    const std::uint16_t value = 0b10;
    c->SetData(&value);
    Run();
    EXPECT_EQ(Text(c, 0, 0, 7), " [0] A ");
    EXPECT_EQ(Text(c, 0, 1, 7), " [1] B ");
}

// The keys are pressed on a fresh cluster with item 0 selected and nothing marked; sel and value
// are what must stand afterwards.
struct KeyCase {
    const char* name;
    std::vector<TEvent> keys;
    int sel;
    std::uint16_t value;
};

TEST_F(ClusterTest, CheckBoxKeysMoveAndToggle) {
    const KeyCase cases[] = {
        {"down moves", {TEvent::Key(kbDown)}, 1, 0},
        {"up wraps to the last", {TEvent::Key(kbUp)}, 2, 0},
        {"down wraps to the first",
         {TEvent::Key(kbDown), TEvent::Key(kbDown), TEvent::Key(kbDown)},
         0,
         0},
        {"right in one column is down", {TEvent::Key(kbRight)}, 1, 0},
        {"left in one column is up", {TEvent::Key(kbLeft)}, 2, 0},
        {"space toggles the selected", {TEvent::Key(kbDown), TEvent::Key(kbSpace)}, 1, 0b010},
        {"space twice toggles back", {TEvent::Key(kbSpace), TEvent::Key(kbSpace)}, 0, 0},
        {"alt hot key selects and toggles", {TEvent::Key(kbAltH)}, 2, 0b100},
        {"plain hot key too (post-process)", {TEvent::Key(KeyCodeOfChar('t'))}, 1, 0b010},
        {"upper-case plain hot key", {TEvent::Key(KeyCodeOfChar('T'))}, 1, 0b010},
        {"a letter of no item does nothing", {TEvent::Key(KeyCodeOfChar('z'))}, 0, 0},
    };
    for (const KeyCase& k : cases) {
        SCOPED_TRACE(k.name);
        // The expected results count from the first item and no marks, so a case must not inherit
        // the selection or the marks of the one before.
        Restart();
        auto box = std::make_unique<TCheckBoxes>(TRect(2, 2, 20, 5), ThreeItems());
        auto* c = Add(std::move(box));
        dialog->SelectNext(false);
        // Arrows and Space act on a focused cluster, so a case whose cluster lacks the focus stops
        // here instead of failing with a misleading Sel.
        ASSERT_EQ(dialog->Current, c);
        Keys(k.keys);
        Run();
        EXPECT_EQ(c->Sel, k.sel);
        EXPECT_EQ(DataOf(*c), k.value);
    }
}

TEST_F(ClusterTest, HotKeyFocusesTheClusterFromAnotherControl) {
    auto* c = Add(std::make_unique<TCheckBoxes>(TRect(2, 2, 20, 5), ThreeItems()));
    auto* b = Add(std::make_unique<TButton>(TRect(30, 2, 40, 4), "O~K~", cmOK, bfNormal));
    ASSERT_EQ(dialog->Current, b);
    term.PushText("h");  // the focused button leaves the plain letter
    Run();
    EXPECT_EQ(dialog->Current, c);
    EXPECT_EQ(c->Sel, 2);
    EXPECT_EQ(DataOf(*c), 0b100);
}

// The focused input line uses up plain letters before the cluster's post-processing sees them. If
// "t" and "h" leaked through, they would toggle items 1 and 2, and Alt+T would then clear item 1
// again, leaving 0b100 instead of 0b010.
TEST_F(ClusterTest, PlainLetterTypedIntoAnInputLineIsNoHotKey) {
    auto* c = Add(std::make_unique<TCheckBoxes>(TRect(2, 2, 20, 5), ThreeItems()));
    auto* line = Add(std::make_unique<TInputLine>(TRect(2, 7, 20, 8), 10));
    ASSERT_EQ(dialog->Current, line);
    term.PushText("th");
    Key(kbAltT);  // Alt always reaches the cluster
    Run();
    EXPECT_EQ(line->Data, "th");
    EXPECT_EQ(DataOf(*c), 0b010);
    EXPECT_EQ(dialog->Current, c);
}

TEST_F(ClusterTest, ArrowsAndSpaceNeedTheFocus) {
    auto* c = Add(std::make_unique<TCheckBoxes>(TRect(2, 2, 20, 5), ThreeItems()));
    Add(std::make_unique<TButton>(TRect(30, 2, 40, 4), "O~K~", cmOK, bfNormal));
    Key(kbDown);  // the cluster sees it in pre- and post-processing, but is not focused
    Run();
    EXPECT_EQ(c->Sel, 0);
}

// Radio buttons store the number of the chosen item, not a bit: the third item gives 2, where a
// check box would give 0b100. Moving the selection is enough to choose; no Space is needed.
TEST_F(ClusterTest, RadioButtonsChooseWhatTheSelectionMovesTo) {
    auto* r = Add(std::make_unique<TRadioButtons>(TRect(2, 2, 20, 5), ThreeItems()));
    dialog->SelectNext(false);
    Key(kbDown);
    Key(kbDown);
    Run();
    EXPECT_EQ(r->Sel, 2);
    EXPECT_EQ(DataOf(*r), 2);
    EXPECT_EQ(Text(r, 0, 0, 10), " ( ) One  ");
    EXPECT_EQ(Text(r, 0, 2, 10), " (•) Three");
}

TEST_F(ClusterTest, RadioButtonsSetDataSelectsTheChosenItem) {
    auto* r = Add(std::make_unique<TRadioButtons>(TRect(2, 2, 20, 5), ThreeItems()));
    const std::uint16_t chosen = 1;
    r->SetData(&chosen);
    EXPECT_EQ(r->Sel, 1);
    Key(kbSpace);  // pressing the selected one keeps it chosen
    Run();
    EXPECT_EQ(DataOf(*r), 1);
    EXPECT_EQ(Text(r, 0, 1, 8), " (•) Two");
    // A value that is no item leaves the selection alone.
    const std::uint16_t beyond = 7;
    // The value is stored even though no item matches it, so a record holding 7 gives 7 back; Sel
    // stays at 1, within the items.
    r->SetData(&beyond);
    EXPECT_EQ(r->Sel, 1);
    EXPECT_EQ(DataOf(*r), 7);
}

// Five items in two rows: columns at 0, 6 + the longest text of the first, and so on.
TEST_F(ClusterTest, ItemsThatDoNotFitTheHeightGoIntoColumns) {
    // Two rows are filled downwards: Aa and Bbbb, then C and Dd, then Eeeeee. Tildes do not count
    // as width, so the second column starts at 6 + 4 = 10 and the third at 10 + 6 + 2 = 18.
    auto items = NewSItem(
        "~A~a", NewSItem("~B~bbb", NewSItem("~C~", NewSItem("~D~d", NewSItem("~E~eeeee")))));
    auto* c = Add(std::make_unique<TCheckBoxes>(TRect(2, 2, 40, 4), std::move(items)));
    // Bits 3 and 4: Dd, at the foot of the second column, and Eeeeee, alone in the third.
    const std::uint16_t value = 0b11000;
    c->SetData(&value);
    Run();
    EXPECT_EQ(Text(c, 0, 0, 30), " [ ] Aa    [ ] C   [X] Eeeeee ");
    EXPECT_EQ(Text(c, 0, 1, 30), " [ ] Bbbb  [X] Dd             ");
}

// The five items lie as a c e over b d, so a step right adds the height, 2, to the item number: 0,
// 2, 4. Past the last column it drops to the next row, item 1, and left from there goes back to
// item 4.
TEST_F(ClusterTest, LeftAndRightMoveAcrossColumns) {
    const KeyCase cases[] = {
        {"right: same row, next column", {TEvent::Key(kbRight)}, 2, 0},
        {"right twice", {TEvent::Key(kbRight), TEvent::Key(kbRight)}, 4, 0},
        {"right past the last column: next row, first column",
         {TEvent::Key(kbRight), TEvent::Key(kbRight), TEvent::Key(kbRight)},
         1,
         0},
        {"left from the first item: the last", {TEvent::Key(kbLeft)}, 4, 0},
        {"left from row 1, column 0: row 0 of the last column",
         {TEvent::Key(kbDown), TEvent::Key(kbLeft)},
         4,
         0},
    };
    for (const KeyCase& k : cases) {
        SCOPED_TRACE(k.name);
        Restart();
        auto items = NewSItem("a", NewSItem("b", NewSItem("c", NewSItem("d", NewSItem("e")))));
        auto* c = Add(std::make_unique<TCheckBoxes>(TRect(2, 2, 40, 4), std::move(items)));
        dialog->SelectNext(false);
        Keys(k.keys);
        Run();
        EXPECT_EQ(c->Sel, k.sel);
    }
}

TEST_F(ClusterTest, ClickPressesTheItemUnderTheMouse) {
    auto items = NewSItem("a", NewSItem("b", NewSItem("c", NewSItem("d", NewSItem("e")))));
    auto* c = Add(std::make_unique<TCheckBoxes>(TRect(2, 2, 40, 4), std::move(items)));
    auto* b = Add(std::make_unique<TButton>(TRect(30, 6, 40, 8), "O~K~", cmOK, bfNormal));
    ASSERT_EQ(dialog->Current, b);
    // One-letter texts make each column 6 + 1 = 7 wide, so x = 8 falls in the second column, and
    // row 1 there is item 2 + 1 = 3.
    Click(c, 8, 1);  // the second column, second row: item 3
    Run();
    EXPECT_EQ(dialog->Current, c);
    EXPECT_EQ(c->Sel, 3);
    EXPECT_EQ(DataOf(*c), 0b1000);
}

// A press counts when the button is released over the item it went down on, wherever the mouse
// went in between. Had the first gesture pressed item 0, the data would be 0b101.
TEST_F(ClusterTest, ReleasingAwayFromTheItemPressesNothing) {
    auto* c = Add(std::make_unique<TCheckBoxes>(TRect(2, 2, 20, 5), ThreeItems()));
    Mouse(evMouseDown, c, 3, 0);
    Mouse(evMouseMove, c, 3, 1);
    Mouse(evMouseUp, c, 3, 1);
    Mouse(evMouseDown, c, 3, 2);  // and back onto it presses
    Mouse(evMouseMove, c, 3, 0);
    Mouse(evMouseMove, c, 3, 2);
    Mouse(evMouseUp, c, 3, 2);
    Run();
    EXPECT_EQ(DataOf(*c), 0b100);
    EXPECT_EQ(c->Sel, 2);
}

TEST_F(ClusterTest, DisabledItemsAreSkippedAndCannotBePressed) {
    auto* c = Add(std::make_unique<TCheckBoxes>(TRect(2, 2, 20, 5), ThreeItems()));
    // The first argument is a mask of items, not an index: 0b010 disables item 1 and leaves the
    // others as they are.
    c->SetButtonState(0b010, false);
    dialog->SelectNext(false);
    Key(kbDown);  // over item 1 to item 2
    Key(kbAltT);  // the hot key of the disabled item
    Click(c, 3, 1);
    Run();
    EXPECT_EQ(c->Sel, 2);
    EXPECT_EQ(DataOf(*c), 0);
    EXPECT_EQ(Attr(c, 6, 1), DialogAttr(26));
    // With no enabled item left the cluster cannot be focused at all.
    c->SetButtonState(0b111, false);
    // Enabling or disabling items also updates ofSelectable, so a single item enabled again is
    // enough to let the cluster take the focus.
    EXPECT_EQ(c->Options & ofSelectable, 0);
    c->SetButtonState(0b001, true);
    EXPECT_NE(c->Options & ofSelectable, 0);
}

TEST(ClusterData, TwoBytesOfTheValue) {
    TCheckBoxes c(TRect(0, 0, 20, 3), ThreeItems());
    EXPECT_EQ(c.DataSize(), 2);
    // Bits without an item travel through unchanged.
    std::array<std::uint8_t, 4> in{0x01, 0xFE, 0xAA, 0xAA};
    c.SetData(in.data());
    EXPECT_EQ(c.Value, 0xFE01u);
    EXPECT_TRUE(c.Mark(0));
    EXPECT_FALSE(c.Mark(1));
    c.Value = 0x1FFFF;  // only the low 16 bits are data
    std::array<std::uint8_t, 4> out{0xAA, 0xAA, 0xAA, 0xAA};
    c.GetData(out.data());
    EXPECT_EQ(out, (std::array<std::uint8_t, 4>{0xFF, 0xFF, 0xAA, 0xAA}));
}

// The context does not depend on the selected item: with Sel at 2 it is still 5, not 7. While the
// view is dragged, hcDragging takes precedence over HelpCtx.
TEST(ClusterHelp, HelpContextAndDraggingContext) {
    TCheckBoxes c(TRect(0, 0, 20, 3), ThreeItems());
    c.HelpCtx = 5;
    c.Sel = 2;
    EXPECT_EQ(c.GetHelpCtx(), 5);
    c.SetState(sfDragging, true);
    EXPECT_EQ(c.GetHelpCtx(), hcDragging);
}

// NewSItem takes the rest of the chain as its second argument, so the list is built from the last
// item back and still reads "item 1" first. A count of 0 gives null, an empty cluster.
std::unique_ptr<TSItem> Items(int count) {
    std::unique_ptr<TSItem> items;
    for (int i = count; i > 0; --i) items = NewSItem("item " + std::to_string(i), std::move(items));
    return items;
}

// Check boxes keep one bit an item in their 16 bits of data: a 17th box would be lost in every
// record, so it is refused when the cluster is made. Radio buttons keep a number, and take more.
TEST(ClusterItems, CheckBoxesBeyondSixteenAreRefusedAtConstruction) {
    struct Case {
        int Count;
        bool Made;
    };
    for (const Case c : {Case{16, true}, Case{17, false}, Case{20, false}}) {
        if (c.Made) {
            TCheckBoxes boxes(TRect(0, 0, 20, 16), Items(c.Count));
            EXPECT_EQ(boxes.Strings.size(), static_cast<std::size_t>(c.Count));
            // The sixteenth box uses the top bit of the data, 1 << 15 = 0x8000, which shows that
            // the limit leaves no bit unused.
            boxes.Press(15);
            EXPECT_EQ(DataOf(boxes), 0x8000);
            continue;
        }
        try {
            TCheckBoxes boxes(TRect(0, 0, 20, 16), Items(c.Count));
            ADD_FAILURE() << c.Count << " check boxes were made";
        } catch (const std::length_error& e) {
            EXPECT_EQ(std::string(e.what()),
                      "TCheckBoxes: the items, one bit each: " + std::to_string(c.Count) +
                          " is beyond the limit of 16");
        }
    }
    TRadioButtons radio(TRect(0, 0, 20, 20), Items(20));
    radio.Press(19);
    EXPECT_EQ(DataOf(radio), 19);
}

// On a stream a cluster has at most 32 items; check boxes, at most 16.
TEST(ClusterStream, ItemsBeyondTheStreamsLimitAreRefusedNotCut) {
    RegisterViews();
    TRadioButtons fits(TRect(0, 0, 40, 16), Items(32));
    TMemoryStream s;
    s.Put(&fits);
    // Put leaves the position at the end of the record; without the rewind there would be nothing
    // to read.
    s.Seek(0);
    const auto back = s.GetAs<TRadioButtons>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Strings, fits.Strings);

    TRadioButtons tooMany(TRect(0, 0, 40, 17), Items(33));
    TMemoryStream refused;
    EXPECT_THROW(refused.Put(&tooMany), std::length_error);

    // Twenty radio buttons read back as check boxes: a damaged stream, not twenty boxes.
    TRadioButtons twenty(TRect(0, 0, 40, 10), Items(20));
    TMemoryStream asBoxes;
    asBoxes.Put(&twenty);
    auto bytes = asBoxes.Bytes();
    std::vector<std::uint8_t> patched(bytes.begin(), bytes.end());
    ASSERT_EQ(patched[0], RRadioButtons.ObjType);
    // The record opens with its type's number, so changing this byte makes the reader build check
    // boxes from a radio record. Twenty items are within the stream's limit of 32 but beyond the
    // 16 of check boxes. The swap relies on the type numbers fitting in one byte.
    patched[0] = static_cast<std::uint8_t>(RCheckBoxes.ObjType);
    TMemoryStream damaged;
    damaged.Write(patched.data(), patched.size());
    damaged.Seek(0);
    EXPECT_EQ(damaged.GetAs<TCheckBoxes>(), nullptr);
    EXPECT_EQ(damaged.Status, stDataError);
}

TEST(ClusterStream, PutAndGetKeepTheItemsAndTheValue) {
    RegisterViews();
    TRadioButtons r(TRect(1, 2, 21, 5), ThreeItems());
    // Value and Sel are set directly and to different numbers, so a reader that mixed them up
    // would fail; SetData would have moved Sel to 2 as well.
    r.Value = 2;
    r.Sel = 1;
    r.HelpCtx = 7;
    r.SetButtonState(0b100, false);
    TMemoryStream s;
    s.Put(&r);
    s.Seek(0);
    auto loaded = s.GetAs<TRadioButtons>();
    ASSERT_EQ(s.Status, stOk);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Strings, r.Strings);
    EXPECT_EQ(loaded->Value, 2u);
    EXPECT_EQ(loaded->Sel, 1);
    EXPECT_EQ(loaded->EnableMask, r.EnableMask);
    EXPECT_EQ(loaded->HelpCtx, 7);
    EXPECT_EQ(loaded->GetBounds(), r.GetBounds());

    TCheckBoxes c(TRect(0, 0, 10, 2), NewSItem("x"));
    TMemoryStream s2;
    s2.Put(&c);
    s2.Seek(0);
    EXPECT_NE(s2.GetAs<TCheckBoxes>(), nullptr);
}

TEST(ClusterStream, DamagedStreamsAreRefused) {
    RegisterViews();
    TCheckBoxes c(TRect(0, 0, 20, 3), ThreeItems());
    c.Sel = 2;
    TMemoryStream good;
    good.Put(&c);
    const auto bytes = good.Bytes();
    const std::vector<std::uint8_t> all(bytes.begin(), bytes.end());
    // The tail: Value (4), Sel (2), EnableMask (4), count (2), then "~O~ne" "~T~wo" "T~h~ree".
    const std::size_t texts = 6 + 6 + 8;
    const std::size_t countAt = all.size() - texts - 2;
    const std::size_t selAt = countAt - 4 - 2;
    {
        auto damaged = all;
        damaged[countAt] = 33;  // more items than a cluster can have
        TMemoryStream s(damaged);
        EXPECT_EQ(s.GetAs<TCheckBoxes>(), nullptr);
        EXPECT_EQ(s.Status, stDataError);
    }
    {
        auto damaged = all;
        // A bad selection is mended, not refused: the items and value are still usable, so the
        // cluster loads with its first item selected and not the stored 2.
        damaged[selAt] = 9;  // a selection beyond the items
        TMemoryStream s(damaged);
        auto loaded = s.GetAs<TCheckBoxes>();
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->Sel, 0);
    }
    // Steps of three from a single byte put the cuts at places all through the record, in the
    // middle of fields too; each must yield null and an error status, not a partly filled cluster.
    for (std::size_t cut = 1; cut < all.size(); cut += 3) {
        std::vector<std::uint8_t> shortStream(all.begin(), all.begin() + static_cast<long>(cut));
        TMemoryStream s(shortStream);
        EXPECT_EQ(s.GetAs<TCheckBoxes>(), nullptr) << cut;
        EXPECT_NE(s.Status, stOk);
    }
}

}  // namespace

}  // namespace kalviron
