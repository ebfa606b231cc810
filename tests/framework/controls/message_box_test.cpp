// SPDX-License-Identifier: MIT
#include "kalviron/framework/controls/message_box.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "kalviron/framework/controls/t_button.h"
#include "kalviron/framework/controls/t_static_text.h"
#include "kalviron/framework/views/t_desktop.h"
#include "kalviron/framework/views/t_dialog.h"
#include "kalviron/framework/views/t_program.h"
#include "support/scoped_message_box_recorder.h"
#include "support/test_application.h"
#include "support/test_views.h"

namespace kalviron {

using namespace test_support;

namespace {

// Tests the message box from the filling in of its parameters to the command it returns.
// FormatMessageText is tested alone, the handler tests answer MessageBox calls without showing a
// box, and the layout tests build the dialog with MakeMessageBox and measure it without running
// it. The tests that run a real box on a MemoryTerminal push their input before the call, because
// MessageBox returns only once it has an answer. The handler outlives a single test, so one that
// is set has to be taken off again before a real box can be shown.
struct FormatCase {
    // Becomes part of the test's name, so it must be unique in the list and made of letters,
    // digits and underscores.
    const char* name;
    std::string msg;
    std::vector<std::int32_t> params;
    std::string text;
};

// Named in test output by its case name.
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

class MessageFormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(MessageFormatTest, Text) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatMessageText(c.msg, c.params), c.text);
}

// Each %d takes the next parameter as a signed 32-bit number, and nothing else is replaced. With
// {7} for "%d and %d" the first becomes 7 and the second stays as written. 65535 must not come out
// as -1, which a cut to 16 bits would give.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageFormatTest,
    testing::Values(
        FormatCase{"no_parameters", "Cannot find file.", {}, "Cannot find file."},
        FormatCase{"signed_16_bit_bounds",
                   "Your input for Size must be from %d to %d.",
                   {-32768, 32767},
                   "Your input for Size must be from -32768 to 32767."},
        FormatCase{
            "full_32_bit_range", "%d..%d", {INT32_MIN, INT32_MAX}, "-2147483648..2147483647"},
        FormatCase{
            "all_bits_set_is_minus_one", "%d", {static_cast<std::int32_t>(0xFFFFFFFFu)}, "-1"},
        FormatCase{"unsigned_word_widened", "%d", {65535}, "65535"},
        FormatCase{"adjacent", "%d%d", {1, 2}, "12"},
        FormatCase{"too_few_parameters_leave_the_rest", "%d and %d", {7}, "7 and %d"},
        FormatCase{"extra_parameters_are_ignored", "only %d", {1, 2, 3}, "only 1"},
        FormatCase{"other_percent_signs_stay", "100% %x %", {5}, "100% %x %"},
        FormatCase{"empty", "", {1}, ""}),
    [](const testing::TestParamInfo<FormatCase>& p) { return std::string(p.param.name); });

TEST(MessageBoxSeamTest, AHandlerSeesTheFormattedTextAndAnswers) {
    std::vector<std::string> seen;
    // The handler holds seen by reference, so it has to be removed before this test ends.
    MessageBoxHandler before = SetMessageBoxHandler([&](std::string_view text, std::uint16_t f) {
        // Text and flags share one string, so a single comparison covers both: 768 is 0x0300 and
        // 1025 is 0x0401.
        seen.push_back(std::string(text) + "|" + std::to_string(f));
        return cmNo;
    });
    EXPECT_FALSE(before);
    EXPECT_EQ(MessageBox("File exists!  Over-write?", mfWarning | mfYesButton | mfNoButton), cmNo);
    // The handler's answer is passed on as it is: cmNo comes back although this box offers only
    // OK.
    EXPECT_EQ(MessageBox("from %d to %d.", {-5, 5}, mfError | mfOKButton), cmNo);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"File exists!  Over-write?|768", "from -5 to 5.|1025"}));
    EXPECT_TRUE(SetMessageBoxHandler(nullptr));  // hands back the one set
    EXPECT_FALSE(SetMessageBoxHandler(nullptr));
}

TEST(MessageBoxSeamTest, TheRecorderAnswersFromItsQueueAndRestoresWhatWasBefore) {
    MemoryTerminal term;
    TProbedApplication app(term);
    const std::size_t views = DeskTop->Subviews().size();
    {
        ScopedMessageBoxRecorder outer({cmYes});
        {
            // The inner recorder takes the calls for its own scope, then puts the outer one back
            // with its cmYes still unused.
            ScopedMessageBoxRecorder inner({cmNo, cmCancel});
            EXPECT_EQ(MessageBox("a", mfConfirmation | mfYesNoCancel), cmNo);
            EXPECT_EQ(MessageBox("b", mfConfirmation | mfYesNoCancel), cmCancel);
            EXPECT_EQ(MessageBox("c %d", {3}, mfInformation | mfOKButton), cmOK);  // queue empty
            ASSERT_EQ(inner.Count(), 3u);
            EXPECT_EQ(inner.Calls()[2].Text, "c 3");
            EXPECT_EQ(inner.Calls()[2].Flags, mfInformation | mfOKButton);
        }
        EXPECT_EQ(MessageBox("d", mfWarning | mfYesButton | mfNoButton), cmYes);
        // Only "d" is counted: the three calls the inner recorder answered were not passed on.
        ASSERT_EQ(outer.Count(), 1u);
        EXPECT_EQ(outer.Calls()[0].Text, "d");
        EXPECT_EQ(outer.Calls()[0].Flags, 0x0300);
        outer.QueueAnswer(cmNo);
        EXPECT_EQ(MessageBox("e", mfWarning | mfYesButton | mfNoButton), cmNo);
    }
    EXPECT_FALSE(SetMessageBoxHandler(nullptr));   // the real box is back
    EXPECT_EQ(DeskTop->Subviews().size(), views);  // nothing was ever shown
    EXPECT_EQ(term.FlushCount(), 0);
}

TEST(MessageBoxLayoutTest, ShortTextOneButton) {
    std::unique_ptr<TDialog> box =
        MakeMessageBox("Cannot find file.", mfError | mfOKButton, {80, 23});
    EXPECT_EQ(box->GetTitle(40), "Error");
    // Half of the space left over goes before the box: (80 - 30) / 2 = 25 and (23 - 7) / 2 = 8.
    EXPECT_EQ(box->GetBounds(), TRect(25, 8, 55, 15));  // 30 by 7, centred
    std::vector<TButton*> buttons;
    for (TView* v : box->Subviews()) {
        if (auto* b = dynamic_cast<TButton*>(v)) buttons.push_back(b);
    }
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(*buttons[0]->Title, "O~K~");
    EXPECT_EQ(buttons[0]->Command, cmOK);
    // Relative to the box: (30 - 10) / 2 = 10, and ending before row 6 leaves the last of the 7
    // rows to the frame.
    EXPECT_EQ(buttons[0]->GetBounds(), TRect(10, 4, 20, 6));
    EXPECT_EQ(box->Current, buttons[0]);
    EXPECT_TRUE(buttons[0]->AmDefault);
}

// Flags are bits, so the order they are or-ed in is lost: the Confirm case names them backwards
// and still expects Yes, No, OK, Cancel. Without button flags the box has no buttons, and the
// checks on the current one are skipped.
TEST(MessageBoxLayoutTest, TitlesAndButtonsInTheirOrder) {
    struct Case {
        std::uint16_t flags;
        const char* title;
        std::vector<std::uint16_t> commands;
    };
    const Case cases[] = {
        {mfWarning | mfYesButton | mfNoButton, "Warning", {cmYes, cmNo}},
        {mfError | mfOKButton, "Error", {cmOK}},
        {mfInformation | mfOKButton | mfCancelButton, "Information", {cmOK, cmCancel}},
        {mfConfirmation | mfCancelButton | mfOKButton | mfNoButton | mfYesButton,
         "Confirm",
         {cmYes, cmNo, cmOK, cmCancel}},
        {mfError, "Error", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        std::unique_ptr<TDialog> box = MakeMessageBox("Text", c.flags, {80, 23});
        EXPECT_EQ(box->GetTitle(40), c.title);
        std::vector<std::uint16_t> commands;
        // One past the right edge of the previous button; -1 lets the first start at any column.
        // The next must start beyond it, so at least one blank column separates two buttons.
        int lastX = -1;
        for (TView* v : box->Subviews()) {
            auto* b = dynamic_cast<TButton*>(v);
            if (b == nullptr) continue;
            commands.push_back(b->Command);
            EXPECT_GT(b->Origin.x, lastX);  // left to right in that order
            lastX = b->Origin.x + b->Size.x;
            EXPECT_EQ(b->AmDefault, commands.size() == 1);        // the first is the default
            EXPECT_EQ(b->Origin.y + b->Size.y, box->Size.y - 1);  // on the bottom rows
        }
        EXPECT_EQ(commands, c.commands);
        if (!commands.empty()) {
            EXPECT_EQ(dynamic_cast<TButton*>(box->Current)->Command, commands[0]);
            // lastX is already one past the last button, so the right column of the frame stays
            // free.
            EXPECT_LE(lastX, box->Size.x - 1);  // within the frame
        }
    }
}

// The width is the text plus 6, kept between 30 and 66, and the height is the rows plus 6. So 40
// characters give 46 by 7, and 150 give 60 a row, 3 rows, 66 by 9. The blank-separated words fit
// 12 to a row, which makes 3 rows again.
TEST(MessageBoxLayoutTest, SizedToTheWrappedText) {
    const std::string longText(150, 'x');
    std::string words;
    for (int i = 0; i < 30; ++i) words += "word ";
    struct Case {
        std::string text;
        int width, height;
    };
    const Case cases[] = {
        {"", 30, 7},                                // no text: one empty row
        {"Line one\nLine two\nLine three", 30, 9},  // explicit lines
        {std::string(40, 'a'), 46, 7},              // wider than the least: as wide as the text
        {longText, 66, 9},                          // wider than the most: 60 a row, 3 rows
        {words, 66, 9},                             // 150 characters wrapped at blanks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::unique_ptr<TDialog> box = MakeMessageBox(c.text, mfError | mfOKButton, {80, 23});
        EXPECT_EQ(box->Size, (TPoint{c.width, c.height}));
        // The text must be the second subview; in another order the cast gives null and the test
        // stops at the check below.
        auto* text = dynamic_cast<TStaticText*>(box->Subviews()[1]);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetBounds(), TRect(3, 2, c.width - 3, c.height - 4));
        if (!c.text.empty()) {
            EXPECT_EQ(static_cast<int>(TStaticText::WrapText(c.text, c.width - 6).size()),
                      c.height - 6);  // a row for each line, no more
        }
    }
    // More text than the screen holds: the box stays on it.
    std::unique_ptr<TDialog> tall =
        MakeMessageBox(std::string(50, '\n') + "end", mfError | mfOKButton, {80, 23});
    // 51 lines would need a height of 57, which is cut to the 23 rows there are.
    EXPECT_EQ(tall->Size.y, 23);
    EXPECT_EQ(tall->Origin.y, 0);
    // A tiny screen gives a box that still has its parts.
    std::unique_ptr<TDialog> tiny =
        MakeMessageBox("Cannot find file.", mfError | mfOKButton, {12, 4});
    EXPECT_EQ(tiny->Size.x, 12);
    // Centring the least width of 30 on 12 columns would start at -9; the box is narrowed instead
    // and starts at 0.
    EXPECT_EQ(tiny->Origin, (TPoint{0, 0}));
}

TEST(MessageBoxTest, ShownCentredOnTheDesktop) {
    MemoryTerminal term;
    FailWhenScriptRunsOut(term);
    TProbedApplication app(term);
    std::vector<std::string> rows;
    // Runs while the box is up, so the rows are captured before MessageBox returns and the box is
    // gone.
    app.OnEvent = [&](TEvent&) {
        Show(app);
        rows = term.Utf8Rows(9, 17);
    };
    term.PushKey(kbEnter);
    EXPECT_EQ(MessageBox("Cannot find file.", mfError | mfOKButton), cmOK);
    const std::string d = "░░";
    const std::vector<std::string> expected = {
        "╔═[■]══════ Error ═══════════╗", "║                            ║",
        "║  Cannot find file.         ║", "║                            ║",
        "║             OK   ▄         ║", "║           ▀▀▀▀▀▀▀▀         ║",
        "╚════════════════════════════╝",
    };
    ASSERT_EQ(rows.size(), 8u);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // substr counts bytes: the 25 background cells left of the box take 3 bytes each in UTF-8.
        // The box starts on desktop row 8, which is screen row 9 and so rows[0]; the eighth row
        // lies below it and is not compared.
        EXPECT_EQ(rows[i].substr(25 * 3, expected[i].size()), expected[i]) << i;
    }
    // The box covers columns 25 to 54, so column 56 is outside it.
    EXPECT_EQ(term.AttrAt(56, 12), 0x08);       // its shadow
    EXPECT_EQ(term.AttrAt(37, 13), 0x2F);       // the button, focused
    EXPECT_EQ(term.AttrAt(40, 13), 0x2E);       // its hot key "K"
    EXPECT_EQ(DeskTop->Subviews().size(), 1u);  // gone again: only the background is left
}

struct AnswerCase {
    const char* name;
    std::uint16_t flags;
    std::function<void(MemoryTerminal&)> script;
    std::uint16_t answer;
};

// Named in test output by its case name.
void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.name;
}

class MessageBoxAnswerTest : public testing::TestWithParam<AnswerCase> {};

TEST_P(MessageBoxAnswerTest, ReturnsTheChosenCommand) {
    const AnswerCase& c = GetParam();
    MemoryTerminal term;
    FailWhenScriptRunsOut(term);
    TProbedApplication app(term);
    c.script(term);
    EXPECT_EQ(MessageBox("File exists!  Over-write?", c.flags), c.answer);
    // Input left over would mean the box closed too early, for example at the "z" of the last case
    // instead of at its Esc.
    EXPECT_EQ(term.PendingEvents(), 0u);
}

// Two buttons of 10 with a gap of 2 take 22 of the 30 columns, so Yes starts 4 columns in, at 25 +
// 4 = 29, and No 12 further, at 41.
constexpr std::uint16_t kYesNo = mfWarning | mfYesButton | mfNoButton;
// A Yes/No box is 30 by 7 at (25, 8) of the desktop: its buttons on screen row 13, Yes at
// columns 29 to 38, No at 41 to 50.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageBoxAnswerTest,
    testing::Values(
        AnswerCase{"enter_is_the_first_button", kYesNo,
                   [](MemoryTerminal& m) { m.PushKey(kbEnter); }, cmYes},
        AnswerCase{"esc_cancels", kYesNo, [](MemoryTerminal& m) { m.PushKey(kbEsc); }, cmCancel},
        AnswerCase{"close_icon_cancels", kYesNo,
                   [](MemoryTerminal& m) {
                       // The icon is the fourth cell of the top row: 25 + 3 = 28.
                       m.PushMouseClick({28, 9});
                   },
                   cmCancel},
        AnswerCase{"letter_of_a_button", kYesNo, [](MemoryTerminal& m) { m.PushText("n"); }, cmNo},
        AnswerCase{"alt_letter", kYesNo, [](MemoryTerminal& m) { m.PushKey(kbAltY); }, cmYes},
        AnswerCase{"tab_then_enter", kYesNo,
                   [](MemoryTerminal& m) {
                       // Moves the focus from Yes to No, and Enter then presses the focused
                       // button, not the one that was the default at the start.
                       m.PushKey(kbTab);
                       m.PushKey(kbEnter);
                   },
                   cmNo},
        AnswerCase{"click_on_no", kYesNo,
                   [](MemoryTerminal& m) {
                       m.PushMouseClick({45, 13});
                   },
                   cmNo},
        AnswerCase{"cancel_by_its_letter", mfConfirmation | mfYesNoCancel,
                   [](MemoryTerminal& m) { m.PushText("c"); }, cmCancel},
        AnswerCase{"ok_by_its_letter", mfError | mfOKButton,
                   [](MemoryTerminal& m) { m.PushText("k"); }, cmOK},
        AnswerCase{"other_keys_do_nothing", mfError | mfOKButton,
                   [](MemoryTerminal& m) {
                       m.PushText("zq");
                       m.PushKey(kbF5);
                       // Needed to end the box, since the keys before it do not; it answers
                       // cmCancel even though there is no Cancel button.
                       m.PushKey(kbEsc);
                   },
                   cmCancel}),
    [](const testing::TestParamInfo<AnswerCase>& p) { return std::string(p.param.name); });

TEST(MessageBoxTest, WithoutAProgramThereIsNothingToShowItOn) {
    // An application still alive here would let the call below show a box and wait for input that
    // never comes.
    ASSERT_EQ(Application, nullptr);
    EXPECT_EQ(MessageBox("Cannot find file.", mfError | mfOKButton), cmCancel);
}

}  // namespace

}  // namespace kalviron
