// SPDX-License-Identifier: MIT
// usertv-demo: one dialog holding every control of the UserTV library, with labels, so that each
// can be tried by hand. "Validate" is a work button: it checks every field in place and the
// dialog stays open. OK checks them too and closes; the values are then printed.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "kalviron/base/counted_string.h"
#include "kalviron/framework/controls/s_item.h"
#include "kalviron/framework/controls/t_button.h"
#include "kalviron/framework/controls/t_label.h"
#include "kalviron/framework/controls/t_static_text.h"
#include "kalviron/framework/terminal/keys.h"
#include "kalviron/framework/terminal/open_terminal.h"
#include "kalviron/framework/terminal/utf8_text.h"
#include "kalviron/framework/views/t_application.h"
#include "kalviron/framework/views/t_desktop.h"
#include "kalviron/framework/views/t_dialog.h"
#include "kalviron/framework/views/t_status_line.h"
#include "kalviron/usertv/t_input_boolean.h"
#include "kalviron/usertv/t_input_character.h"
#include "kalviron/usertv/t_input_date.h"
#include "kalviron/usertv/t_input_hex_word.h"
#include "kalviron/usertv/t_input_integer.h"
#include "kalviron/usertv/t_input_line_pack.h"
#include "kalviron/usertv/t_input_line_uc.h"
#include "kalviron/usertv/t_input_long_integer.h"
#include "kalviron/usertv/t_input_name30.h"
#include "kalviron/usertv/t_input_phone.h"
#include "kalviron/usertv/t_input_word.h"
#include "kalviron/usertv/t_new_check_boxes.h"
#include "kalviron/usertv/t_new_radio_buttons.h"
#include "kalviron/usertv/t_static_string30.h"
#include "kalviron/usertv/t_work_button.h"
#include "kalviron/usertv/user_tv_stream_types.h"

namespace kalviron {

namespace {

// Carried by both the Validate button and the Alt-V key of the status line, so either one asks for
// the same work.
constexpr std::uint16_t cmValidateAll = 1000;

// The dialog's data record, in the order the data-carrying controls are inserted.
#pragma pack(push, 1)
struct DemoRecord {
    // The string types match the longest text of their input lines: 40 here, 20 for the upper-case
    // line, 10 for the date, 30 for the name and 12 for the phone.
    String40 Packed;
    String20 Upper;
    char Character = 'A';
    std::int16_t Integer = 0;
    std::uint16_t Word = 0;
    std::int32_t LongInteger = 0;
    std::uint8_t YesNo = 0;
    std::uint16_t HexWord = 0;
    String10 Date;
    String30 Name;
    String12 Phone;
    // One bit for each check box, the first box lowest: 1 is Burst, 2 is Snooping, 4 is
    // Write-back.
    std::uint16_t Features = 0;
    // The number of the chosen radio button, counted from 0.
    std::uint16_t Mode = 0;
    // The status text is a control with data like the others, so it needs its place here although
    // nobody types into it.
    String30 Status;
};
#pragma pack(pop)

// Checks every field where it stands and tells the result in the status text.
class TValidateButton : public TWorkButton {
  public:
    TValidateButton(const TRect& bounds, TStaticString30* status)
        : TWorkButton(bounds, "~V~alidate", cmValidateAll, bfNormal), status_(status) {}

    // Asks the whole dialog whether its fields are valid without ending its modal loop, so the
    // dialog stays open whatever the answer.
    void DoTheWork() override {
        const bool valid = Owner->Valid(cmValid);
        // SetData takes an untyped address and the control expects a String30 there, so the text
        // is put into one first. Both messages fit in its 30 characters.
        const String30 text(valid ? "Every field is valid." : "A field needs correcting.");
        status_->SetData(&text);
        Owner->Redraw();  // the lines show their rewritten texts, the status its new text
    }

  private:
    // Not owned: the dialog holds both this text and the button, so the pointer is good for as
    // long as the button can be pressed.
    TStaticString30* status_;
};

class TDemoApp : public TApplication {
  public:
    // InitViews has to run from this constructor, where virtual calls already reach the
    // InitStatusLine below.
    explicit TDemoApp(Terminal& terminal) : TApplication(terminal) { InitViews(); }

    void InitStatusLine() override {
        StatusLine = Insert(std::make_unique<TStatusLine>(
            StatusLineBounds(Size),
            NewStatusDef(0, 0xFFFF,
                         NewStatusKey("~Alt-V~ Validate", kbAltV, cmValidateAll,
                                      NewStatusKey("~Esc~ Cancel", kbEsc, cmCancel)))));
    }
};

// Inserts `view` with a label on its left at column 2 and an optional hint on its right.
template <class T>
T* AddField(TDialog& d, std::unique_ptr<T> view, std::string_view label,
            std::string_view hint = {}) {
    // `view` is empty after this line, so everything further down goes through `field`.
    T* field = d.Insert(std::move(view));
    const TRect b = field->GetBounds();
    // The label takes its row from the field and ends at column 19, where Line() starts every
    // field. It is linked to the field, so its shortcut letter leads there.
    d.Insert(std::make_unique<TLabel>(TRect(2, b.a.y, 19, b.a.y + 1), label, field));
    if (!hint.empty()) {
        // One free column, then the hint. The integer field ends at column 27, so its 21-character
        // hint starts at 28 and its box ends at 50, short of the check boxes at 54. The width is
        // counted in bytes, which equals columns only for plain ASCII hints.
        const int x = b.b.x + 1;
        d.Insert(std::make_unique<TStaticText>(
            TRect(x, b.a.y, x + static_cast<int>(hint.size()) + 1, b.a.y + 1), hint));
    }
    return field;
}

// The bounds of a one-row field in the common column. Most callers pass two columns more than the
// longest text, such as 12 for a date of 10; the first two fields are narrower than their text may
// be.
TRect Line(int y, int width) {
    return TRect(19, y, 19 + width, y + 1);
}

// The order of insertion is the layout of DemoRecord: a new control with data needs a member at
// the same place there. The size check in main notices a missing member, but not two of equal size
// that have changed places.
std::unique_ptr<TDialog> MakeDemoDialog() {
    auto d = std::make_unique<TDialog>(TRect(0, 0, 76, 21), "UserTV controls");
    d->Options |= ofCentered;

    AddField(*d, std::make_unique<TInputLinePack>(Line(2, 18), 40, false), "~P~acked text",
             "trimmed");
    AddField(*d, std::make_unique<TInputLineUC>(Line(3, 18), 20), "~U~pper case", "capitals");

    // This control and those below are set up while still held here, since AddField takes them
    // over and leaves the local pointer empty.
    auto character = std::make_unique<TInputCharacter>(Line(4, 3), 1);
    character->ValidChars = CharSet{'A', 'B', 'C'};
    character->ErrMsg = "Enter one of the letters A, B or C.";
    character->MakeCap = true;
    AddField(*d, std::move(character), "C~h~aracter", "A, B or C");

    auto integer = std::make_unique<TInputInteger>(Line(5, 8), 6, false);
    integer->Low = -100;
    integer->High = 100;
    integer->FieldName = "Integer";
    AddField(*d, std::move(integer), "~I~nteger", "-100 to 100, $hex too");

    auto word = std::make_unique<TInputWord>(Line(6, 7), 5, false);
    word->Low = 0;
    word->High = 65535;
    word->FieldName = "Word";
    AddField(*d, std::move(word), "~W~ord", "0 to 65535");

    auto longInteger = std::make_unique<TInputLongInteger>(Line(7, 13), 11, false);
    // Written as a subtraction because 2147483648 does not fit a 32-bit int, so negating it would
    // not give an int constant. The smallest value, -2147483648, takes exactly the 11 characters
    // allowed.
    longInteger->Low = -2147483647 - 1;
    longInteger->High = 2147483647;
    longInteger->FieldName = "Long integer";
    AddField(*d, std::move(longInteger), "~L~ong integer", "32 bits");

    auto yesNo = std::make_unique<TInputBoolean>(Line(8, 3), 1, true);
    yesNo->FieldName = "Yes/No";
    AddField(*d, std::move(yesNo), "~Y~es/No", "Y or N");

    auto hex = std::make_unique<TInputHexWord>(Line(9, 6), 4, true);
    hex->Low = 0x10;
    hex->High = 0xFF;
    hex->FieldName = "Hex word";
    AddField(*d, std::move(hex), "He~x~ word", "10 to FF");

    auto date = std::make_unique<TInputDate>(Line(10, 12), 10, false);
    date->FName = "Date";
    AddField(*d, std::move(date), "~D~ate", "m/d/y");

    AddField(*d, std::make_unique<TInputName30>(Line(11, 32), 30, false), "~N~ame", "First Last");
    AddField(*d, std::make_unique<TInputPhone>(Line(12, 14), 12, false), "Ph~o~ne");

    // Inserted directly, not through AddField, because its label stands above it and not on its
    // left. The order of the items decides which bit of Features each one gets.
    auto* features = d->Insert(std::make_unique<TNewCheckBoxes>(
        TRect(54, 3, 74, 6),
        NewSItem("Bu~r~st", NewSItem("~S~nooping", NewSItem("Wri~t~e-back")))));
    d->Insert(std::make_unique<TLabel>(TRect(54, 2, 66, 3), "~F~eatures", features));
    auto* mode = d->Insert(std::make_unique<TNewRadioButtons>(
        TRect(54, 8, 74, 11), NewSItem("Sin~g~le", NewSItem("Du~a~l", NewSItem("~Q~uad")))));
    d->Insert(std::make_unique<TLabel>(TRect(54, 7, 66, 8), "~M~ode", mode));

    d->Insert(std::make_unique<TStaticText>(TRect(2, 14, 10, 15), "Status:"));
    // Made before the Validate button, which needs the pointer, and after all other controls with
    // data, as Status is the last member of the record. Its first text comes from the record.
    auto* status = d->Insert(std::make_unique<TStaticString30>(TRect(10, 14, 42, 15), ""));
    d->Insert(std::make_unique<TStaticText>(
        TRect(2, 15, 74, 17),
        "Validate checks every field in place and the dialog stays open; OK checks them and "
        "closes."));

    d->Insert(std::make_unique<TValidateButton>(TRect(18, 17, 32, 19), status));
    d->Insert(std::make_unique<TButton>(TRect(34, 17, 44, 19), "O~K~", cmOK, bfDefault));
    d->Insert(std::make_unique<TButton>(TRect(46, 17, 58, 19), "Cancel", cmCancel, bfNormal));
    // Moves the focus to the first control, the packed text, once everything is inserted.
    d->SelectNext(false);
    return d;
}

// The values the dialog opens with. Character is not set here and keeps its default 'A', one of
// the letters its field accepts.
DemoRecord SampleRecord() {
    DemoRecord r;
    r.Packed = "   blanks around me   ";
    r.Upper = "lower case";
    r.Integer = -7;
    r.Word = 500;
    r.LongInteger = 100000;
    r.YesNo = 1;
    r.HexWord = 0x20;
    r.Date = "12/31/1990";
    r.Name = "john smith";
    r.Phone = "8005551212";
    // Bits 0 and 2: Burst and Write-back are checked, Snooping is not.
    r.Features = 0b101;
    // The second button, Dual.
    r.Mode = 1;
    r.Status = "Press Validate to check.";
    return r;
}

// Prints everything but Status, which is only a message. Features and Mode come out as plain
// numbers: the sample's 0b101 prints as 5.
void PrintRecord(const DemoRecord& r) {
    std::printf("Packed text:  '%s'\n", ToUtf8(r.Packed).c_str());
    std::printf("Upper case:   '%s'\n", ToUtf8(r.Upper).c_str());
    // The character is a single CP437 byte, so it is made a string of one and converted before it
    // goes to a UTF-8 output.
    std::printf("Character:    '%s'\n", Cp437ToUtf8(std::string(1, r.Character)).c_str());
    std::printf("Integer:      %d\n", r.Integer);
    std::printf("Word:         %u\n", static_cast<unsigned>(r.Word));
    std::printf("Long integer: %ld\n", static_cast<long>(r.LongInteger));
    std::printf("Yes/No:       %s\n", r.YesNo != 0 ? "yes" : "no");
    std::printf("Hex word:     %04X\n", static_cast<unsigned>(r.HexWord));
    std::printf("Date:         '%s'\n", ToUtf8(r.Date).c_str());
    std::printf("Name:         '%s'\n", ToUtf8(r.Name).c_str());
    std::printf("Phone:        '%s'\n", ToUtf8(r.Phone).c_str());
    std::printf("Features:     %u\n", static_cast<unsigned>(r.Features));
    std::printf("Mode:         %u\n", static_cast<unsigned>(r.Mode));
}

}  // namespace

}  // namespace kalviron

using namespace kalviron;

int main() {
    RegisterUserTV();  // the library's start-up, before the application exists

    std::string error;
    std::unique_ptr<Terminal> terminal = OpenTerminal(error);
    if (!terminal) {
        std::fprintf(stderr, "usertv-demo: %s\n", error.c_str());
        return 1;
    }
    DemoRecord record = SampleRecord();
    // Stays cmCancel when the dialog is never run.
    std::uint16_t result = cmCancel;
    {
        // The inner block ends the dialog first and then the application, both before the terminal
        // they use is given back.
        TDemoApp app(*terminal);
        std::unique_ptr<TDialog> dialog = MakeDemoDialog();
        // SetData and GetData get only an address and no length, so a record of another size would
        // be read or written past its end.
        if (dialog->DataSize() != sizeof record) {
            // Only noted here and printed further down, when the screen no longer belongs to the
            // program.
            error = "the dialog's record does not match its controls";
        } else {
            dialog->SetData(&record);
            result = DeskTop->ExecView(dialog.get());
            // Copied back only after OK; otherwise `record` still holds the sample values.
            if (result == cmOK) dialog->GetData(&record);
        }
    }
    terminal.reset();  // the screen is given back before anything is printed

    // Tested before `result`, which is still cmCancel after a size mismatch and would pass for a
    // cancelled dialog with exit code 0.
    if (!error.empty()) {
        std::fprintf(stderr, "usertv-demo: %s\n", error.c_str());
        return 1;
    }
    if (result == cmOK) {
        PrintRecord(record);
    } else {
        std::puts("Cancelled.");
    }
    return 0;
}
