// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kalviron/framework/controls/stream_types.h"
#include "kalviron/framework/controls/t_button.h"
#include "kalviron/framework/controls/t_label.h"
#include "kalviron/framework/controls/t_static_text.h"
#include "kalviron/framework/streams/heap_string.h"
#include "kalviron/framework/streams/t_memory_stream.h"
#include "kalviron/framework/streams/t_stream_rec.h"
#include "kalviron/framework/views/t_desktop.h"
#include "kalviron/framework/views/t_dialog.h"
#include "kalviron/framework/views/t_frame.h"
#include "kalviron/framework/views/t_program.h"
#include "kalviron/framework/views/t_window.h"
#include "support/test_application.h"
#include "support/test_views.h"

namespace kalviron {

using namespace test_support;

namespace {

// Checks that dialogs and their controls survive being stored on a stream and loaded again. The
// round-trip tests build a dialog, pass it through this helper, and compare the loaded copy and
// its bytes with the original. The helper writes into the caller's stream, so those bytes can be
// inspected, and loads from a second stream holding a copy of them. Label links in the result stay
// unresolved until a test calls Awaken or uses the label. RegisterViews has to run before a view
// is stored or loaded.
std::unique_ptr<TDialog> RoundTrip(const TDialog& d, TMemoryStream& out) {
    out.Put(&d);
    EXPECT_EQ(out.Status, stOk);
    TMemoryStream in(std::vector<std::uint8_t>(out.Bytes().begin(), out.Bytes().end()));
    std::unique_ptr<TDialog> back = in.GetAs<TDialog>();
    EXPECT_EQ(in.Status, stOk);
    EXPECT_EQ(in.GetPos(), in.GetSize());  // every byte read, no more
    return back;
}

// A stored object starts with its type number, so these six numbers are part of the data format:
// change one, and dialogs already stored no longer load as the same classes.
TEST(DialogStreamTest, RecordsCarryTheFrameworkTypeNumbers) {
    RegisterViews();
    struct Case {
        const TStreamRec& rec;
        std::uint16_t number;
    };
    const Case cases[] = {{RFrame, 3},   {RWindow, 4},      {RDialog, 5},
                          {RButton, 10}, {RStaticText, 11}, {RLabel, 12}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.rec.ObjType, c.number);
        const TStreamRec* registered = FindStreamRec(c.number);
        ASSERT_NE(registered, nullptr);
        EXPECT_EQ(registered->VmtLink, c.rec.VmtLink);
    }
}

// The texts a dialog shows are UTF-8; on the stream they are CP437, and what comes back is
// stored again byte for byte.
TEST(DialogStreamTest, TextsGoOutAsCp437AndComeBackAsUtf8) {
    RegisterViews();
    // The dash and the two Japanese characters have no CP437 code, while ö and ß do, so this title
    // covers both the lossy and the exact conversion.
    TDialog d(TRect(0, 0, 40, 10), "Größe – 東京");
    d.Insert(std::make_unique<TStaticText>(TRect(1, 1, 35, 2), "\x03Grüße\naus Köln"));
    auto* open = d.Insert(std::make_unique<TButton>(TRect(5, 5, 15, 7), "~Ö~ffnen", cmOK, 0));
    d.Insert(std::make_unique<TLabel>(TRect(1, 4, 10, 5), "~S~traße", open));

    TMemoryStream out;
    std::unique_ptr<TDialog> back = RoundTrip(d, out);
    ASSERT_NE(back, nullptr);
    const std::string bytes(out.Bytes().begin(), out.Bytes().end());
    // Ten characters give the length byte 0x0A: G, r, ö as 0x94, ß as 0xE1, e, space, ? for the
    // dash, space, ? and ?. The literal is split after \xE1 because the following e is a hex digit
    // and would be taken into the escape.
    EXPECT_NE(bytes.find("\x0AGr\x94\xE1"
                         "e ? ??"),
              std::string::npos)
        << "'?' for what has none";
    EXPECT_NE(bytes.find("\x08~\x99~ffnen"), std::string::npos);
    EXPECT_EQ(back->GetTitle(80), "Größe ? ??");
    const auto& views = back->Subviews();
    ASSERT_EQ(views.size(), 4u);
    const auto* text = dynamic_cast<const TStaticText*>(views[1]);
    const auto* button = dynamic_cast<const TButton*>(views[2]);
    const auto* label = dynamic_cast<const TLabel*>(views[3]);
    ASSERT_TRUE(text != nullptr && button != nullptr && label != nullptr);
    EXPECT_EQ(StrOf(text->Text), "\x03Grüße\naus Köln") << "the centring mark and line end kept";
    EXPECT_EQ(StrOf(button->Title), "~Ö~ffnen");
    EXPECT_EQ(StrOf(label->Text), "~S~traße");

    TMemoryStream again;
    again.Put(back.get());
    // The title lost characters on the first trip, but a question mark converts to itself, so a
    // second store changes nothing more.
    EXPECT_EQ(std::string(again.Bytes().begin(), again.Bytes().end()), bytes);
}

TEST(DialogStreamTest, ADialogComesBackWithItsControlsAndLinks) {
    RegisterViews();
    TDialog d(TRect(20, 5, 60, 16), "CPU Register File");
    d.Insert(std::make_unique<TStaticText>(TRect(1, 1, 35, 2), "Filename to read into dialog:"));
    d.Insert(std::make_unique<TStaticText>(TRect(1, 3, 35, 4), ""));
    auto* ok = d.Insert(std::make_unique<TButton>(TRect(5, 5, 15, 7), "~O~k", cmOK, bfDefault));
    d.Insert(std::make_unique<TLabel>(TRect(1, 4, 10, 5), "~G~o to:", ok));
    d.Insert(std::make_unique<TLabel>(TRect(1, 8, 10, 9), "Nothing", nullptr));
    auto* cancel = d.Insert(std::make_unique<TButton>(TRect(25, 5, 35, 7), "Cancel", cmCancel,
                                                      bfBroadcast | bfLeftJust));
    // This button lacks bfDefault in its Flags, so AmDefault can come back true only if it is
    // stored as a value of its own and not worked out from the flags.
    cancel->AmDefault = true;
    d.Number = 3;
    d.Palette = wpCyanWindow;
    d.Flags = wfClose;
    d.SelectNext(false);  // the OK button

    TMemoryStream out;
    std::unique_ptr<TDialog> back = RoundTrip(d, out);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetBounds(), d.GetBounds());
    EXPECT_EQ(back->GetTitle(80), "CPU Register File");
    EXPECT_EQ(back->Flags, wfClose);
    EXPECT_EQ(back->Number, 3);
    EXPECT_EQ(back->Palette, wpCyanWindow);
    EXPECT_EQ(back->ZoomRect, d.ZoomRect);
    EXPECT_TRUE(back->GetState(sfShadow));
    const auto& views = back->Subviews();
    // One frame and six inserted controls, in the order of insertion: the frame is 0, the texts 1
    // and 2, OK 3, the labels 4 and 5, Cancel 6.
    ASSERT_EQ(views.size(), 7u);
    EXPECT_EQ(back->Frame, views[0]);
    EXPECT_NE(dynamic_cast<TFrame*>(views[0]), nullptr);

    auto* text = dynamic_cast<TStaticText*>(views[1]);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(StrOf(text->Text), "Filename to read into dialog:");
    auto* empty = dynamic_cast<TStaticText*>(views[2]);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Text, nullptr);

    auto* okBack = dynamic_cast<TButton*>(views[3]);
    ASSERT_NE(okBack, nullptr);
    EXPECT_EQ(StrOf(okBack->Title), "~O~k");
    EXPECT_EQ(okBack->Command, cmOK);
    EXPECT_EQ(okBack->Flags, bfDefault);
    EXPECT_TRUE(okBack->AmDefault);
    // Compared with the loaded button's own address, so the stored selection has to be turned into
    // one of the new subviews.
    EXPECT_EQ(back->Current, okBack);
    EXPECT_EQ(okBack->Options & (ofSelectable | ofPreProcess | ofPostProcess),
              ofSelectable | ofPreProcess | ofPostProcess);
    auto* cancelBack = dynamic_cast<TButton*>(views[6]);
    ASSERT_NE(cancelBack, nullptr);
    EXPECT_EQ(cancelBack->Flags, bfBroadcast | bfLeftJust);
    EXPECT_TRUE(cancelBack->AmDefault);

    auto* label = dynamic_cast<TLabel*>(views[4]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(StrOf(label->Text), "~G~o to:");
    auto* unlinked = dynamic_cast<TLabel*>(views[5]);
    ASSERT_NE(unlinked, nullptr);
    // Stored again before the links are resolved, they are kept as they came.
    TMemoryStream early;
    // A label knows its link only as an index at this point, so storing has to write that index
    // back without a linked view to look up. std::equal with both end iterators also fails when
    // the lengths differ.
    early.Put(back.get());
    EXPECT_TRUE(std::equal(early.Bytes().begin(), early.Bytes().end(), out.Bytes().begin(),
                           out.Bytes().end()));
    // Awaken turns the stored index into a pointer, which needs the owner's views to be in place;
    // index 3 names the OK button.
    back->Awaken();
    EXPECT_EQ(label->Link, okBack);  // a link to the loaded button, not to the original
    EXPECT_EQ(unlinked->Link, nullptr);

    // Stored again, the copy gives the same bytes.
    TMemoryStream again;
    again.Put(back.get());
    EXPECT_TRUE(std::equal(again.Bytes().begin(), again.Bytes().end(), out.Bytes().begin(),
                           out.Bytes().end()));
}

// Without Awaken the label still holds an index when the key arrives, so handling the shortcut has
// to resolve the link first and then select the button.
TEST(DialogStreamTest, ALoadedLabelFindsItsLinkWhenFirstUsed) {
    RegisterViews();
    MemoryTerminal term;
    TProbedApplication app(term);
    TDialog d(TRect(0, 0, 30, 8), "Links");
    auto* target = d.Insert(std::make_unique<TButton>(TRect(10, 2, 20, 4), "Target", 300, 0));
    d.Insert(std::make_unique<TLabel>(TRect(1, 2, 9, 3), "~T~o:", target));
    d.Insert(std::make_unique<TButton>(TRect(10, 5, 20, 7), "Other", 301, 0));
    TMemoryStream out;
    std::unique_ptr<TDialog> back = RoundTrip(d, out);
    ASSERT_NE(back, nullptr);
    TDialog* shown = DeskTop->Insert(std::move(back));  // no Awaken
    // The other button is current at first, so the later check on index 1 can succeed only if the
    // key moved the selection.
    EXPECT_EQ(shown->Current, shown->Subviews()[3]);
    TEvent e = TEvent::Key(kbAltT);
    shown->HandleEvent(e);
    EXPECT_EQ(e.What, evNothing);
    EXPECT_EQ(shown->Current, shown->Subviews()[1]);
}

// The bytes of a stored view, to damage on purpose.
std::vector<std::uint8_t> Stored(const TStreamable& v) {
    TMemoryStream s;
    s.Put(&v);
    return {s.Bytes().begin(), s.Bytes().end()};
}

// Two outcomes are told apart: a bad label link or unknown button flags are corrected and the
// control still loads, while a bad palette, a bad frame index or cut data leaves an error status.
TEST(DialogStreamTest, DamagedDataIsRefusedOrClamped) {
    RegisterViews();
    {
        // A label's link is its last field: the index of the linked view in its owner.
        TLabel lone(TRect(1, 2, 9, 3), "~T~o:", nullptr);
        std::vector<std::uint8_t> bytes = Stored(lone);
        ASSERT_EQ(bytes[bytes.size() - 2], 0xFF);  // none
        ASSERT_EQ(bytes[bytes.size() - 1], 0xFF);
        for (const std::uint8_t index : {std::uint8_t{99}, std::uint8_t{0}}) {
            bytes[bytes.size() - 2] = index;
            bytes[bytes.size() - 1] = 0;
            TMemoryStream in(bytes);
            std::unique_ptr<TLabel> label = in.GetAs<TLabel>();
            ASSERT_NE(label, nullptr);
            TDialog d(TRect(0, 0, 30, 8), "Links");
            // The label lands at index 1, behind the frame, so the dialog has two views and 99
            // names neither of them.
            TLabel* inserted = d.Insert(std::move(label));
            d.Awaken();
            // Past the owner's views it stays unlinked; 0 is the dialog's frame.
            EXPECT_EQ(inserted->Link, index == 0 ? static_cast<TView*>(d.Frame) : nullptr);
        }
    }
    {
        // A button with flags beyond those known keeps only the known ones.
        TButton b(TRect(0, 0, 10, 2), "B", 5, bfDefault);
        std::vector<std::uint8_t> bytes = Stored(b);
        // type (2), view (22), title (1 + 1), command (2), flags (1), default (1)
        ASSERT_EQ(bytes.size(), 2u + 22u + 2u + 2u + 1u + 1u);
        // The flags are the last byte but one, at index 28 of 30; 0xFF sets all eight bits.
        bytes[bytes.size() - 2] = 0xFF;
        TMemoryStream in(bytes);
        std::unique_ptr<TButton> back = in.GetAs<TButton>();
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->Flags, bfDefault | bfLeftJust | bfBroadcast);
    }
    {
        // A window palette out of range is an error of the data.
        TWindow w(TRect(0, 0, 20, 6), "W", 1);
        std::vector<std::uint8_t> bytes = Stored(w);
        // ... palette (2), frame index (2), title (1 + 1) at the end.
        const std::size_t palette = bytes.size() - 2 - 2 - 2;
        bytes[palette] = 9;
        TMemoryStream in(bytes);
        EXPECT_EQ(in.GetAs<TWindow>(), nullptr) << "half built: dropped";
        EXPECT_EQ(in.Status, stDataError);
    }
    {
        // A frame index that names no frame.
        TWindow w(TRect(0, 0, 20, 6), "W", 1);
        std::vector<std::uint8_t> bytes = Stored(w);
        const std::size_t frame = bytes.size() - 2 - 2;
        // The window's one view is its frame at index 0, so 7 finds nothing. A label with a bad
        // link loads unlinked, but a window with a bad frame index is refused.
        bytes[frame] = 7;
        TMemoryStream in(bytes);
        EXPECT_EQ(in.GetAs<TWindow>(), nullptr);
        EXPECT_EQ(in.Status, stDataError);
    }
    {
        // Cut short anywhere, a stored dialog loads as an error, never past its bytes.
        TDialog d(TRect(0, 0, 30, 8), "Short");
        d.Insert(std::make_unique<TStaticText>(TRect(1, 1, 20, 2), "Some text"));
        d.Insert(std::make_unique<TButton>(TRect(1, 3, 11, 5), "~O~K", cmOK, bfDefault));
        const std::vector<std::uint8_t> bytes = Stored(d);
        // n stops one short of the full size, so each pass hands over a strict prefix, from no
        // bytes at all to one byte missing.
        for (std::size_t n = 0; n < bytes.size(); ++n) {
            TMemoryStream in(std::vector<std::uint8_t>(
                bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n)));
            std::unique_ptr<TDialog> back = in.GetAs<TDialog>();
            EXPECT_NE(in.Status, stOk) << n;
        }
    }
}

}  // namespace

}  // namespace kalviron
