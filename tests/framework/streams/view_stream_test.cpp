// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "kalviron/framework/controls/s_item.h"
#include "kalviron/framework/controls/stream_types.h"
#include "kalviron/framework/controls/t_button.h"
#include "kalviron/framework/controls/t_check_boxes.h"
#include "kalviron/framework/controls/t_cluster.h"
#include "kalviron/framework/controls/t_input_line.h"
#include "kalviron/framework/controls/t_label.h"
#include "kalviron/framework/controls/t_list_box.h"
#include "kalviron/framework/controls/t_radio_buttons.h"
#include "kalviron/framework/controls/t_scroll_bar.h"
#include "kalviron/framework/controls/t_static_text.h"
#include "kalviron/framework/streams/t_memory_stream.h"
#include "kalviron/framework/streams/t_stream.h"
#include "kalviron/framework/streams/t_stream_rec.h"
#include "kalviron/framework/views/t_dialog.h"
#include "kalviron/framework/views/t_frame.h"
#include "kalviron/framework/views/t_group.h"
#include "kalviron/framework/views/t_view.h"
#include "kalviron/framework/views/t_window.h"

namespace kalviron {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Sends framework views through a memory stream and back and compares the copy with the original.
// Samples() is the central table: the two parameterized tests run once for each of its entries,
// and the registry test walks it to match type numbers with types. Stored() turns an object into
// bytes, and the ExpectSame helpers compare the base fields first and then what a type adds. The
// types must be registered before anything is put or read, which the fixture does in SetUp and the
// plain tests do themselves. Links between sibling views need a common owner, so a separate test
// builds a dialog for them.
std::string Text(PString p) {
    return p ? *p : std::string();
}

Bytes Stored(const TStreamable* object) {
    TMemoryStream s;
    s.Put(object);
    // This has to be EXPECT: the ASSERT macros return without a value, which does not compile in a
    // function that returns Bytes.
    EXPECT_EQ(s.Status, stOk);
    return {s.Bytes().begin(), s.Bytes().end()};
}

// Every field of the view base, set away from the defaults so a field the stream loses shows.
void SetViewFields(TView& v) {
    v.Cursor = {2, 1};
    v.GrowMode = gfGrowHiX | gfGrowRel;
    v.DragMode = dmLimitAll | dmDragMove;
    v.HelpCtx = 4321;
    // The new flags are added to those the constructor set, so a button keeps its own options. The
    // | works in int, hence the cast back to 16 bits.
    v.Options = static_cast<std::uint16_t>(v.Options | ofCenterX | ofValidate);
    v.EventMask = static_cast<std::uint16_t>(v.EventMask | evBroadcast);
    v.State = static_cast<std::uint16_t>(v.State | sfDisabled | sfCursorVis);
}

void ExpectSameView(const TView& a, const TView& b) {
    // typeid on a reference to a polymorphic object gives its dynamic type, so a button that came
    // back as a plain TView fails here.
    EXPECT_EQ(typeid(a), typeid(b));
    EXPECT_EQ(a.Origin, b.Origin);
    EXPECT_EQ(a.Size, b.Size);
    EXPECT_EQ(a.Cursor, b.Cursor);
    EXPECT_EQ(a.GrowMode, b.GrowMode);
    EXPECT_EQ(a.DragMode, b.DragMode);
    EXPECT_EQ(a.HelpCtx, b.HelpCtx);
    EXPECT_EQ(a.State, b.State);
    EXPECT_EQ(a.Options, b.Options);
    EXPECT_EQ(a.EventMask, b.EventMask);
}

void ExpectSameCluster(const TView& a, const TView& b) {
    // A cast of a reference throws std::bad_cast when the type is wrong, so a mismatch ends the
    // test instead of leading to a null access.
    const auto& x = dynamic_cast<const TCluster&>(a);
    const auto& y = dynamic_cast<const TCluster&>(b);
    EXPECT_EQ(x.Value, y.Value);
    EXPECT_EQ(x.Sel, y.Sel);
    EXPECT_EQ(x.EnableMask, y.EnableMask);
    EXPECT_EQ(x.Strings, y.Strings);
}

void ExpectSameWindow(const TView& a, const TView& b) {
    const auto& x = dynamic_cast<const TWindow&>(a);
    const auto& y = dynamic_cast<const TWindow&>(b);
    EXPECT_EQ(x.Flags, y.Flags);
    EXPECT_EQ(x.ZoomRect, y.ZoomRect);
    EXPECT_EQ(x.Number, y.Number);
    EXPECT_EQ(x.Palette, y.Palette);
    // Text turns a null title into an empty string, so null and empty count as equal.
    EXPECT_EQ(Text(x.Title), Text(y.Title));
    ASSERT_NE(y.Frame, nullptr);
    // A loader that kept a frame of its own besides the stored one would show here as one subview
    // too many.
    EXPECT_EQ(y.Subviews().size(), x.Subviews().size());
    // Calling front() on an empty vector is undefined, so the check must stop the function before
    // the next line.
    ASSERT_FALSE(y.Subviews().empty());
    EXPECT_EQ(y.Subviews().front(), y.Frame);  // the loaded frame is the loaded window's own
}

// Builds a new list on each call, because the cluster that receives it takes ownership. The
// innermost call runs first, yet the order of the items is One, Two, Three.
std::unique_ptr<TSItem> Items() {
    return NewSItem("~O~ne", NewSItem("~T~wo", NewSItem("T~h~ree")));
}

// One sample of each framework view type, and how to compare an original with its loaded copy.
struct ViewSample {
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits, as GoogleTest requires.
    const char* name;
    // The type number expected in the first two bytes of the stored object.
    std::uint16_t objType;
    // Makes a fresh object per call: samples are copied around as test parameters, which a
    // unique_ptr member would not allow.
    std::function<std::unique_ptr<TView>()> make;
    // Checks what the type adds to the view base; null where ExpectSameView is enough.
    std::function<void(const TView&, const TView&)> expectSame;
};

std::vector<ViewSample> Samples() {
    // The lambdas below capture r by value, since they run after this function has returned.
    const TRect r(3, 2, 23, 7);
    return {
        {"View", 1,
         [r] {
             auto v = std::make_unique<TView>(r);
             SetViewFields(*v);
             return v;
         },
         nullptr},
        {"Group", 2,
         [] {
             auto g = std::make_unique<TGroup>(TRect(0, 0, 40, 12));
             g->Insert(std::make_unique<TStaticText>(TRect(1, 1, 10, 2), "first"));
             g->Insert(std::make_unique<TButton>(TRect(1, 3, 11, 5), "~G~o", 77, bfNormal));
             SetViewFields(*g);
             return g;
         },
         [](const TView& a, const TView& b) {
             const auto& x = dynamic_cast<const TGroup&>(a);
             const auto& y = dynamic_cast<const TGroup&>(b);
             // The loop indexes both lists by the original's size, so a shorter copy must stop the
             // check here.
             ASSERT_EQ(y.Subviews().size(), x.Subviews().size());
             for (std::size_t i = 0; i < x.Subviews().size(); ++i) {
                 ExpectSameView(*x.Subviews()[i], *y.Subviews()[i]);
                 // The owner has to be the loaded group, not the original one.
                 EXPECT_EQ(y.Subviews()[i]->Owner, &y);
             }
         }},
        {"Frame", 3, [r] { return std::make_unique<TFrame>(r); }, nullptr},
        {"Window", 4,
         [] {
             auto w = std::make_unique<TWindow>(TRect(5, 3, 45, 15), "Notes", 3);
             w->Flags = wfMove | wfGrow | wfZoom;
             // Differs from the window's bounds, so a loader that mixed up the two rectangles
             // would be noticed.
             w->ZoomRect = TRect(0, 0, 80, 23);
             w->Palette = wpCyanWindow;
             return w;
         },
         ExpectSameWindow},
        {"Dialog", 5,
         [] {
             auto d = std::make_unique<TDialog>(TRect(10, 4, 50, 16), "Settings");
             d->Insert(std::make_unique<TInputLine>(TRect(3, 2, 20, 3), 30));
             d->Insert(std::make_unique<TButton>(TRect(3, 5, 13, 7), "O~K~", cmOK, bfDefault));
             return d;
         },
         ExpectSameWindow},
        {"Button", 10,
         [r] {
             auto b = std::make_unique<TButton>(r, "~C~ancel", cmCancel, bfLeftJust | bfBroadcast);
             SetViewFields(*b);
             return b;
         },
         [](const TView& a, const TView& b) {
             const auto& x = dynamic_cast<const TButton&>(a);
             const auto& y = dynamic_cast<const TButton&>(b);
             EXPECT_EQ(Text(x.Title), Text(y.Title));
             EXPECT_EQ(x.Command, y.Command);
             EXPECT_EQ(x.Flags, y.Flags);
         }},
        {"StaticText", 11,
         [r] {
             // The literal is split after \x03 because a hex escape takes in all hex digits that
             // follow, and the C and e of "Centred" are hex digits.
             return std::make_unique<TStaticText>(r,
                                                  "\x03"
                                                  "Centred\nand a second line");
         },
         [](const TView& a, const TView& b) {
             EXPECT_EQ(Text(dynamic_cast<const TStaticText&>(a).Text),
                       Text(dynamic_cast<const TStaticText&>(b).Text));
         }},
        {"Label", 12, [r] { return std::make_unique<TLabel>(r, "~N~ame", nullptr); },
         [](const TView& a, const TView& b) {
             EXPECT_EQ(Text(dynamic_cast<const TLabel&>(a).Text),
                       Text(dynamic_cast<const TLabel&>(b).Text));
             // A label on its own has no sibling to link to, and null must come back as null.
             EXPECT_EQ(dynamic_cast<const TLabel&>(b).Link, nullptr);
         }},
        {"InputLine", 20,
         [r] {
             auto i = std::make_unique<TInputLine>(r, 40);
             // The text has 37 characters: more than the view's width of 20, but within the limit
             // of 40. Cutting it to the visible part would fail the comparison.
             i->Data = "some text that is wider than the view";
             return i;
         },
         [](const TView& a, const TView& b) {
             const auto& x = dynamic_cast<const TInputLine&>(a);
             const auto& y = dynamic_cast<const TInputLine&>(b);
             EXPECT_EQ(x.Data, y.Data);
             EXPECT_EQ(x.MaxLen, y.MaxLen);
         }},
        {"CheckBoxes", 21,
         [r] {
             auto c = std::make_unique<TCheckBoxes>(r, Items());
             // Value 5 has bits 0 and 2 set, and EnableMask has just bit 1 clear. The three fields
             // differ, so swapped ones show, and the mask needs all 32 bits to survive.
             c->Value = 5;
             c->Sel = 2;
             c->EnableMask = 0xFFFFFFFD;
             return c;
         },
         ExpectSameCluster},
        {"RadioButtons", 22,
         [r] {
             auto c = std::make_unique<TRadioButtons>(r, Items());
             c->Value = 1;
             c->Sel = 1;
             return c;
         },
         ExpectSameCluster},
        {"ListBox", 23,
         [r] {
             auto l = std::make_unique<TListBox>(r, 2, nullptr);
             l->HelpCtx = 8;
             return l;
         },
         [](const TView& a, const TView& b) {
             const auto& x = dynamic_cast<const TListBox&>(a);
             const auto& y = dynamic_cast<const TListBox&>(b);
             EXPECT_EQ(x.NumCols, y.NumCols);
             EXPECT_EQ(y.List(), nullptr);
             EXPECT_EQ(y.VScrollBar, nullptr);
         }},
        {"ScrollBar", 24,
         [] {
             auto s = std::make_unique<TScrollBar>(TRect(30, 1, 31, 11));
             // The five numbers are all different, so two fields swapped between writing and
             // reading cannot go unnoticed.
             s->SetParams(40, 10, 90, 9, 2);
             return s;
         },
         [](const TView& a, const TView& b) {
             const auto& x = dynamic_cast<const TScrollBar&>(a);
             const auto& y = dynamic_cast<const TScrollBar&>(b);
             EXPECT_EQ(x.Value, y.Value);
             EXPECT_EQ(x.Min, y.Min);
             EXPECT_EQ(x.Max, y.Max);
             EXPECT_EQ(x.PgStep, y.PgStep);
             EXPECT_EQ(x.ArStep, y.ArStep);
             EXPECT_EQ(x.Chars, y.Chars);
         }},
        {"Cluster", 25,
         [r] {
             auto c = std::make_unique<TCluster>(r, Items());
             // Needs more than 16 bits: a value cut to one word would come back as 0x2345.
             c->Value = 0x12345;
             return c;
         },
         ExpectSameCluster},
    };
}

class ViewStreamTest : public ::testing::TestWithParam<ViewSample> {
  protected:
    void SetUp() override { RegisterViews(); }
};

TEST_P(ViewStreamTest, PutThenGetGivesTheSameTypeAndFields) {
    const ViewSample& sample = GetParam();
    const std::unique_ptr<TView> original = sample.make();
    const Bytes bytes = Stored(original.get());
    ASSERT_GE(bytes.size(), 2u);
    // The type number comes first, low byte first: a button, number 10, starts with 0A 00. The
    // size check above makes the two accesses valid.
    EXPECT_EQ(bytes[0] | (bytes[1] << 8), sample.objType);

    TMemoryStream in = TMemoryStream::ReadOnly(bytes);
    const std::unique_ptr<TView> loaded = in.GetAs<TView>();
    ASSERT_EQ(in.Status, stOk);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(in.GetPos(), in.GetSize());  // the loader takes exactly what Store wrote
    ExpectSameView(*original, *loaded);
    if (sample.expectSame) sample.expectSame(*original, *loaded);
    // Storing the copy again must give identical bytes, which also covers stored fields that the
    // comparisons above leave out.
    EXPECT_EQ(Stored(loaded.get()), bytes);
}

TEST_P(ViewStreamTest, EveryTruncationGivesNoObject) {
    // The temporary view lives until the end of this full expression, so the raw pointer is valid
    // while Stored runs.
    const Bytes whole = Stored(GetParam().make().get());
    // Runs from an empty stream up to one byte short of the whole; the complete object is left out
    // because it must load.
    for (std::size_t keep = 0; keep < whole.size(); ++keep) {
        const Bytes part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(keep));
        TMemoryStream in = TMemoryStream::ReadOnly(part);
        // A half-read object must be dropped, not handed out, and the status must report the
        // failure as well.
        EXPECT_EQ(in.Get(), nullptr) << "cut at " << keep;
        EXPECT_NE(in.Status, stOk) << "cut at " << keep;
    }
}

INSTANTIATE_TEST_SUITE_P(Framework, ViewStreamTest, ::testing::ValuesIn(Samples()),
                         [](const ::testing::TestParamInfo<ViewSample>& param) {
                             // Gives names such as
                             // Framework/ViewStreamTest.EveryTruncationGivesNoObject/Button in
                             // place of a running index.
                             return param.param.name;
                         });

TEST(RegisterViews, RegistersEachFrameworkViewUnderItsNumber) {
    RegisterViews();
    RegisterViews();  // a second call changes nothing
    for (const ViewSample& sample : Samples()) {
        const std::unique_ptr<TView> view = sample.make();
        const TView& v = *view;
        const TStreamRec* rec = FindStreamRec(sample.objType);
        ASSERT_NE(rec, nullptr) << sample.name;
        EXPECT_EQ(rec->VmtLink, std::type_index(typeid(v))) << sample.name;
    }
    // Nothing else of the framework's range without a sample here.
    std::size_t registered = 0;
    // Counts the registered numbers from 1 to 39. Each of the 14 samples was found above under its
    // own number, so an equal count means that no other number in this range is taken.
    for (std::uint16_t n = 1; n < 40; ++n) registered += IsRegistered(n) ? 1u : 0u;
    EXPECT_EQ(registered, Samples().size());
}

// Links between subviews travel as indexes and are fixed once the group is loaded.
TEST(ViewStreamLinks, LabelAndListBoxFindTheirViewsAgain) {
    RegisterViews();
    auto d = std::make_unique<TDialog>(TRect(0, 0, 40, 14), "Links");
    // Insert returns a plain pointer to the view the dialog now owns, which the label can then use
    // as its link.
    auto* input = d->Insert(std::make_unique<TInputLine>(TRect(10, 2, 30, 3), 20));
    d->Insert(std::make_unique<TLabel>(TRect(2, 2, 9, 3), "~N~ame", input));
    auto* bar = d->Insert(std::make_unique<TScrollBar>(TRect(30, 4, 31, 10)));
    d->Insert(std::make_unique<TListBox>(TRect(10, 4, 30, 10), 1, bar));

    const Bytes bytes = Stored(d.get());
    TMemoryStream in = TMemoryStream::ReadOnly(bytes);
    const std::unique_ptr<TDialog> loaded = in.GetAs<TDialog>();
    ASSERT_EQ(in.Status, stOk);
    ASSERT_NE(loaded, nullptr);
    const auto& views = loaded->Subviews();
    ASSERT_EQ(views.size(), d->Subviews().size());
    // Counting back from the end finds the four inserted views however many the dialog starts
    // with. With just a frame before them there are 5 views, so first is 1, and input, label, bar
    // and list follow at 1 to 4.
    const std::size_t first = views.size() - 4;  // after the frame
    auto* label = dynamic_cast<TLabel*>(views[first + 1]);
    auto* list = dynamic_cast<TListBox*>(views[first + 3]);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(list, nullptr);
    // Both links must lead to views of the loaded dialog; a pointer into d would fail.
    EXPECT_EQ(label->Link, views[first]);
    EXPECT_EQ(list->VScrollBar, views[first + 2]);
    EXPECT_EQ(Stored(loaded.get()), bytes);
}

}  // namespace

}  // namespace kalviron
