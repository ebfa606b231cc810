// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/controls/controls_fixture.h"
#include "kalviron/framework/controls/message_box.h"
#include "kalviron/framework/controls/s_item.h"
#include "kalviron/framework/controls/t_button.h"
#include "kalviron/framework/controls/t_check_boxes.h"
#include "kalviron/framework/controls/t_input_line.h"
#include "kalviron/framework/controls/t_label.h"
#include "kalviron/framework/controls/t_list_box.h"
#include "kalviron/framework/controls/t_static_text.h"
#include "kalviron/framework/streams/heap_string.h"
#include "kalviron/framework/streams/t_collection.h"
#include "kalviron/framework/streams/t_memory_stream.h"
#include "kalviron/framework/terminal/commands.h"
#include "kalviron/framework/terminal/keys.h"
#include "kalviron/framework/views/t_status_line.h"
#include "support/scoped_message_box_recorder.h"
#include "support/typed_utf8.h"

namespace kalviron {

namespace {

using test_support::TypedUtf8;

// A list box's items: heap strings, freed as such.
class TTexts : public TCollection {
  public:
    TTexts() : TCollection(4, 4) {}
    // Frees here and not in the base destructor: by then calls to FreeItem would no longer reach
    // the override below.
    ~TTexts() override { FreeAll(); }
    void FreeItem(void* item) override { DisposeStr(static_cast<PString>(item)); }
};

// A program's texts in UTF-8 on every control that shows one: each shows as written (the en
// dash, 東京 two cells a character, the euro sign), but where the text is kept in CP437 (an input
// line, a list box's own collection), whose characters without a CP437 form are one '?' each.
class Utf8EdgeTest : public ControlsTest {
  protected:
    // The fixture's dialog, titled in UTF-8.
    void Retitle(const char* title) {
        // The bounds are copied before the old dialog leaves the desktop. Controls do not move
        // over to the new one, so call this before the first Add().
        const TRect bounds = dialog->GetBounds();
        DeskTop->Delete(dialog);
        dialog = DeskTop->Insert(std::make_unique<TDialog>(bounds, title));
    }
    // `cells` cells of the shown screen from the start of a view's line `y`, in UTF-8.
    std::string Shown(const TView* view, int y, int cells) const { return Text(view, 0, y, cells); }
};

TEST_F(Utf8EdgeTest, EveryTextShowsAsWrittenButThoseKeptInCp437) {
    Retitle("Größe – 東京");
    auto* text = Add(std::make_unique<TStaticText>(TRect(2, 2, 40, 3), "Grüße aus Köln: ½ €"));
    auto* line = Add(std::make_unique<TInputLine>(TRect(12, 4, 30, 5), 20));
    auto* label = Add(std::make_unique<TLabel>(TRect(2, 4, 11, 5), "~S~traße:", line));
    auto* boxes = Add(std::make_unique<TCheckBoxes>(TRect(2, 6, 20, 8),
                                                    NewSItem("~Ä~pfel", NewSItem("Bir~n~en"))));
    auto* button = Add(std::make_unique<TButton>(TRect(2, 9, 14, 11), "~Ö~ffnen", cmOK, bfNormal));
    TTexts fruit;
    for (const char* item : {"Müsli", "Crème brûlée", "日本"}) fruit.Insert(NewUtf8Str(item));
    auto* list = Add(std::make_unique<TListBox>(TRect(30, 6, 50, 9), 1, nullptr));
    list->NewList(&fruit);
    auto* status = Add(std::make_unique<TStatusLine>(
        TRect(2, 12, 40, 13), NewStatusDef(0, 0xFFFF, NewStatusKey("~F2~ Schließen", kbF2, 0))));
    const std::optional<TTextLoss> loss = SetDataUtf8(*line, "Äpfel – süß");
    ASSERT_TRUE(loss.has_value());
    EXPECT_EQ(loss->Replaced, 1u);
    EXPECT_EQ(loss->Cut, 0u);

    Check([&] {
        const std::optional<TPoint> title = term.Find(" Größe – 東京 ");
        ASSERT_TRUE(title.has_value()) << term.Utf8Screen();
        EXPECT_EQ(title->y, At(dialog, 0, 0).y) << "on the frame's top line";
        EXPECT_EQ(Shown(text, 0, 38), "Grüße aus Köln: ½ €" + std::string(19, ' '));
        EXPECT_EQ(Shown(label, 0, 9), " Straße: ");
        EXPECT_EQ(Shown(line, 0, 13), " Äpfel ? süß ");
        EXPECT_EQ(Shown(boxes, 0, 11), " [ ] Äpfel ");
        EXPECT_EQ(Shown(boxes, 1, 12), " [ ] Birnen ");
        EXPECT_NE(Shown(button, 0, 12).find(" Öffnen "), std::string::npos) << Shown(button, 0, 12);
        EXPECT_EQ(Shown(list, 0, 7), " Müsli ");
        EXPECT_EQ(Shown(list, 1, 14), " Crème brûlée ");
        EXPECT_EQ(Shown(list, 2, 4), " ?? ");
        EXPECT_EQ(Shown(status, 0, 14), " F2 Schließen ");
        // The hot key letter in the hot key colour, as an ASCII one is.
        EXPECT_NE(Attr(button, 2, 0), Attr(button, 3, 0));
        EXPECT_NE(Attr(boxes, 5, 0), Attr(boxes, 6, 0));
        EXPECT_NE(Attr(boxes, 8, 1), Attr(boxes, 7, 1));
    });
    Run();
    // The views keep the UTF-8; the input line's record and the streams are CP437 byte for byte.
    EXPECT_EQ(StrOf(dialog->Title), "Größe – 東京");
    EXPECT_EQ(StrOf(button->Title), "~Ö~ffnen");
    EXPECT_EQ(boxes->Strings[0], "~Ä~pfel");
    EXPECT_EQ(status->Items->Text, "~F2~ Schließen");
    EXPECT_EQ(line->Data,
              "\x8E"
              "pfel ? s\x81\xE1");
    EXPECT_EQ(GetDataUtf8(*line), "Äpfel ? süß");
    TMemoryStream stream;
    button->Store(stream);
    const std::string bytes(stream.Bytes().begin(), stream.Bytes().end());
    EXPECT_NE(bytes.find("\x08~\x99~ffnen"), std::string::npos) << "length byte, then CP437";
    TMemoryStream titled;
    const TStaticText plain(TRect(0, 0, 30, 1), "Größe – 東京");
    plain.Store(titled);
    const std::string title(titled.Bytes().begin(), titled.Bytes().end());
    EXPECT_NE(title.find("\x0AGr\x94\xE1"
                         "e ? ??"),
              std::string::npos)
        << "'?' for what has none";
}

TEST_F(Utf8EdgeTest, InputLineTextsAreCutByCharacterAndOnlyTextRecordsTakeThem) {
    auto* line = Add(std::make_unique<TInputLine>(TRect(2, 2, 20, 3), 4));
    // "Größe" has five characters in seven bytes. With a limit of 4 the first four stay and "e" is
    // the one cut; a cut counts as a loss even with nothing replaced.
    const std::optional<TTextLoss> loss = SetDataUtf8(*line, "Größe");
    ASSERT_TRUE(loss.has_value());
    EXPECT_EQ(line->Data, "Gr\x94\xE1");
    EXPECT_EQ(loss->Cut, 1u);
    EXPECT_TRUE(loss->Lossy());
    EXPECT_EQ(line->SelEnd, 4) << "given through SetData: all selected";

    // A line whose record is one byte is no text line: nothing is written past it.
    class TOneByteLine : public TInputLine {
      public:
        using TInputLine::TInputLine;
        // The record size differs from a text line's, and that has to be noticed before SetData is
        // called: the override below fails the test if it is reached.
        std::uint16_t DataSize() override { return 1; }
        void SetData(const void*) override { ADD_FAILURE() << "a text given to a byte"; }
    };
    auto* byte = Add(std::make_unique<TOneByteLine>(TRect(2, 4, 20, 5), 4));
    // A refusal is an empty optional, unlike a text taken whole, which gives a loss with zero
    // counts.
    EXPECT_FALSE(SetDataUtf8(*byte, "x").has_value());
    EXPECT_FALSE(GetDataUtf8(*byte).has_value());
}

// Alt+Ö presses "~Ö~ffnen" wherever the focus is, with or without Shift; the plain letter only
// once the focused view has left it, as for an ASCII hot key.
TEST_F(Utf8EdgeTest, AUtf8HotKeyAnswersAltAndTheLetterInEitherCase) {
    struct Case {
        const char* Name;
        bool FocusOnLine;
        std::string Typed;
        std::uint16_t Ends;  // cmCancel: the script ran out, nothing pressed
        // What the line holds at the end, in CP437: "\x94" is "ö" and "\x84" is "ä".
        std::string LineText;
    };
    // ESC directly before a letter stands for Alt with that letter.
    const std::vector<Case> cases = {
        {"alt with the capital", true,
         "\x1b"
         "Ö",
         cmYes, ""},
        {"alt with the small letter", true,
         "\x1b"
         "ö",
         cmYes, ""},
        {"the letter goes into the focused line", true, "ö", cmCancel, "\x94"},
        {"the letter past a focused button", false, "ö", cmYes, ""},
        {"another letter with alt is no hot key: typed", true,
         "\x1b"
         "ä",
         cmCancel, "\x84"},
    };
    for (const auto& c : cases) {
        // New controls for each case, so focus and text left by one do not reach the next.
        Restart();
        auto* open =
            Add(std::make_unique<TButton>(TRect(2, 2, 14, 4), "~Ö~ffnen", cmYes, bfNormal));
        auto* line = Add(std::make_unique<TInputLine>(TRect(2, 5, 20, 6), 10));
        // The line, added last, has the focus already; only the other case has to move it.
        if (!c.FocusOnLine) open->Select();
        Keys(TypedUtf8(c.Typed));
        EXPECT_EQ(Run(), c.Ends) << c.Name;
        EXPECT_EQ(line->Data, c.LineText) << c.Name;
    }
}

TEST_F(Utf8EdgeTest, LabelsAndClusterItemsAnswerUtf8HotKeys) {
    auto* boxes = Add(std::make_unique<TCheckBoxes>(TRect(2, 2, 20, 4),
                                                    NewSItem("~Ä~pfel", NewSItem("~B~irnen"))));
    auto* target = Add(std::make_unique<TInputLine>(TRect(14, 6, 30, 7), 10));
    Add(std::make_unique<TLabel>(TRect(2, 6, 13, 7), "~Ü~bersicht", target));
    auto* line = Add(std::make_unique<TInputLine>(TRect(2, 8, 20, 9), 10));
    // The focus starts on a control that neither hot key leads to, so the moves below come from
    // the keys alone.
    ASSERT_EQ(dialog->Current, line);
    Keys(
        TypedUtf8("\x1b"
                  "ä"));
    // One key does two things: it moves the focus to the boxes and marks the first item, whose bit
    // is 1.
    Check([&] {
        EXPECT_EQ(dialog->Current, boxes);
        EXPECT_EQ(boxes->Value, 1u);
    });
    Keys(
        TypedUtf8("\x1b"
                  "Ü"));
    // The label itself does not keep the focus but passes it to its linked line.
    Check([&] { EXPECT_EQ(dialog->Current, target); });
    Run();
    // Both letters were used up as hot keys: neither line took one as text.
    EXPECT_EQ(line->Data, "");
    EXPECT_EQ(target->Data, "");
}

TEST_F(Utf8EdgeTest, MessageBoxesTakeUtf8AndAreSizedByColumns) {
    {
        ScopedMessageBoxRecorder recorder;
        MessageBox("Größe %d – zu groß", {12}, mfError | mfOKButton);
        ASSERT_EQ(recorder.Count(), 1u);
        EXPECT_EQ(recorder.Calls()[0].Text, "Größe 12 – zu groß") << "as the program gave it";
    }
    // Sixty characters of two bytes each fit one line of a box that is sized for sixty.
    std::string wide;
    for (int i = 0; i < 60; ++i) wide += "é";
    const std::unique_ptr<TDialog> box = MakeMessageBox(wide + "\nÖl – 東京", mfOKButton, {80, 25});
    EXPECT_EQ(box->Size.x, 66);
    const auto* text = dynamic_cast<const TStaticText*>(box->At(1));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(StrOf(text->Text), wide + "\nÖl – 東京");
    // Thirty wide characters are sixty columns: the same box.
    std::string kanji;
    for (int i = 0; i < 30; ++i) kanji += "東";
    EXPECT_EQ(MakeMessageBox(kanji, mfOKButton, {80, 25})->Size.x, 66);
    EXPECT_EQ(box->Size.y, 2 + 6);
}

}  // namespace

}  // namespace kalviron
