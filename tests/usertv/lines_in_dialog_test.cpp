// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "kalviron/framework/controls/message_box.h"
#include "kalviron/framework/terminal/keys.h"
#include "kalviron/framework/terminal/memory_terminal.h"
#include "kalviron/framework/views/t_application.h"
#include "kalviron/framework/views/t_desktop.h"
#include "kalviron/framework/views/t_dialog.h"
#include "kalviron/usertv/t_input_boolean.h"
#include "kalviron/usertv/t_input_integer.h"
#include "kalviron/usertv/t_input_line_uc.h"
#include "kalviron/usertv/t_static_string30.h"
#include "support/scoped_message_box_recorder.h"
#include "support/test_application.h"

namespace kalviron {

namespace {

// Checks input lines at work inside a dialog: what they draw, how they share the dialog's record,
// and how they answer OK and Cancel. The fixture starts the application, fills a dialog with four
// views and hands it to the desktop, keeping plain pointers to reach them. Tests then set data
// directly or queue events in the terminal and let ExecView consume them. The order of the inserts
// fixes the order of the fields in Record, so the two must change together.
class LinesInDialog : public ::testing::Test, public test_support::ScriptedRun<TApplication> {
  protected:
    LinesInDialog() {
        Start();
        auto d = std::make_unique<TDialog>(TRect(5, 2, 45, 12), "Lines");
        uc = d->Insert(std::make_unique<TInputLineUC>(TRect(2, 2, 14, 3), 10));
        count = d->Insert(std::make_unique<TInputInteger>(TRect(2, 4, 10, 5), 6, false));
        count->Low = 1;
        count->High = 10;
        count->FieldName = "Count";
        yes = d->Insert(std::make_unique<TInputBoolean>(TRect(2, 6, 6, 7), 1, true));
        yes->FieldName = "Enabled";
        note = d->Insert(std::make_unique<TStaticString30>(TRect(16, 2, 38, 3), ""));
        d->SelectNext(false);
        dialog = DeskTop->Insert(std::move(d));
    }

    // What the view shows on the screen, its top row.
    std::string Shown(const TView* view) {
        // Drawing must reach the terminal first, or the cells read below would be out of date.
        app->FlushScreen();
        const TPoint at = view->MakeGlobal({0, 0});
        return terminal.Utf8Cells(at.x, at.y, view->Size.x);
    }

    // The dialog's record: the UC line's 11 bytes, the integer, the Boolean, the String30.
#pragma pack(push, 1)
    struct Record {
        // Packing matters here: the integer starts at offset 11, where normal alignment would put
        // a padding byte. The fields add up to 11 + 2 + 1 + 31 = 45 bytes.
        std::uint8_t ucLen;
        char uc[10];
        std::int16_t count;
        std::uint8_t yes;
        std::uint8_t noteLen;
        char note[30];
    };
#pragma pack(pop)

    // These do not own anything; the views were moved into the dialog, and the dialog into the
    // desktop.
    TDialog* dialog = nullptr;
    TInputLineUC* uc = nullptr;
    TInputInteger* count = nullptr;
    TInputBoolean* yes = nullptr;
    TStaticString30* note = nullptr;
};

TEST_F(LinesInDialog, UpperCaseLineShowsCapitalsAtOnce) {
    const std::uint8_t rec[11] = {3, 'a', 'b', 'c'};
    uc->SetData(rec);
    // The view is 12 cells wide: one blank at the left edge, the three letters and eight blanks.
    EXPECT_EQ(Shown(uc), " ABC        ");
}

TEST_F(LinesInDialog, RecordRunsThroughEveryLineInInsertionOrder) {
    ASSERT_EQ(dialog->DataSize(), sizeof(Record));
    // Zeroing clears the bytes behind the short texts too, which the comparison of whole records
    // at the end includes.
    Record in{};
    in.ucLen = 2;
    std::memcpy(in.uc, "ok", 2);
    in.count = 7;
    in.yes = 1;
    in.noteLen = 4;
    std::memcpy(in.note, "note", 4);
    dialog->SetData(&in);
    EXPECT_EQ(uc->Data, "OK");
    EXPECT_EQ(count->Data, "7");
    EXPECT_EQ(yes->Data, "Y");
    EXPECT_EQ(StrOf(note->Text), "note");

    Record out{};
    dialog->GetData(&out);
    std::memcpy(in.uc, "OK", 2);  // what the line made of it
    EXPECT_EQ(std::memcmp(&in, &out, sizeof in), 0);
}

TEST_F(LinesInDialog, RefusedLineKeepsTheDialogOpenUntilCorrected) {
    const Record in{0, {}, 3, 0, 0, {}};
    dialog->SetData(&in);
    ScopedMessageBoxRecorder boxes;
    count->Select();
    // End puts the cursor behind the 3, so the typed 0 is added to it.
    terminal.PushKey(kbEnd);
    terminal.PushText("0");  // 30: out of range
    terminal.PushEvent(TEvent::Command(cmOK));
    terminal.PushKey(kbBack);  // 3 again
    terminal.PushEvent(TEvent::Command(cmOK));
    EXPECT_EQ(DeskTop->ExecView(dialog), cmOK);
    // Had the first OK closed the dialog, the Backspace and the second OK would still be waiting.
    EXPECT_EQ(terminal.PendingEvents(), 0u);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text, "Your input for Count must be from 1 to 10.");
    Record out{};
    dialog->GetData(&out);
    const std::int16_t value = out.count;  // a packed field: read by value
    EXPECT_EQ(value, 3);
}

TEST_F(LinesInDialog, CancelAsksNoLine) {
    ScopedMessageBoxRecorder boxes;
    // The text is neither Y nor N, so a check of this line on Cancel would have something to
    // complain about.
    yes->Data = "maybe";
    terminal.PushKey(kbEsc);
    EXPECT_EQ(DeskTop->ExecView(dialog), cmCancel);
    EXPECT_EQ(boxes.Count(), 0u);
}

}  // namespace

}  // namespace kalviron
