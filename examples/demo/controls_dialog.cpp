// SPDX-License-Identifier: MIT
#include "controls_dialog.h"

#include <iterator>
#include <string_view>
#include <utility>

#include "kalviron/framework/controls/message_box.h"
#include "kalviron/framework/controls/s_item.h"
#include "kalviron/framework/controls/t_button.h"
#include "kalviron/framework/controls/t_check_boxes.h"
#include "kalviron/framework/controls/t_input_line.h"
#include "kalviron/framework/controls/t_label.h"
#include "kalviron/framework/controls/t_list_box.h"
#include "kalviron/framework/controls/t_radio_buttons.h"
#include "kalviron/framework/controls/t_scroll_bar.h"
#include "kalviron/framework/controls/t_static_text.h"
#include "kalviron/framework/streams/heap_string.h"
#include "kalviron/framework/terminal/commands.h"
#include "kalviron/framework/terminal/cp437.h"

namespace kalviron {

namespace {

// The Count and Hello buttons send these, and TControlsDialog::HandleEvent answers both without
// ending the dialog.
constexpr std::uint16_t cmCount = 200;
constexpr std::uint16_t cmHello = 201;

// The order matters: bit i of Style picks kStyles[i] and the value of Align picks kAligns[i], so
// both tables must list their words in the order of the items built in InsertControls.
constexpr const char* kStyles[] = {"Bold", "Italic", "Underline"};
constexpr const char* kAligns[] = {"Left", "Centre", "Right"};
constexpr const char* kFruits[] = {"Apple", "Banana", "Cherry",   "Date", "Elderberry",
                                   "Fig",   "Grape",  "Honeydew", "Kiwi", "Lemon"};

// Inserts a control with its own help context.
template <typename T>
T* InsertControl(TGroup& group, std::unique_ptr<T> control, std::uint16_t helpCtx) {
    // Set before the move, which leaves `control` empty. The group then owns the view, and the
    // pointer returned is only for reaching it.
    control->HelpCtx = helpCtx;
    return group.Insert(std::move(control));
}

}  // namespace

// A static text that shows how often the Count button was pressed.
class TCounterText : public TStaticText {
  public:
    explicit TCounterText(const TRect& bounds) : TStaticText(bounds, "") {}
    // The text is made afresh from Count at each call, so a change of Count shows only once the
    // view is drawn again. 0 gives "Pressed 0 times", 1 gives "Pressed 1 time".
    void GetText(std::string& s) override {
        s = "Pressed " + std::to_string(Count) + (Count == 1 ? " time" : " times");
    }
    int Count = 0;
};

void TTextCollection::FreeItem(void* item) {
    DisposeStr(static_cast<PString>(item));
}

std::unique_ptr<TTextCollection> NewFruitList() {
    auto list = std::make_unique<TTextCollection>(10, 5);
    // Each item must be a heap copy from NewStr, since FreeItem hands it to DisposeStr; a pointer
    // to the literal itself could not be freed.
    for (const char* fruit : kFruits) list->Insert(NewStr(fruit));
    return list;
}

std::string DescribeValues(const TControlsValues& v) {
    std::string style;
    for (std::uint32_t i = 0; i < std::size(kStyles); ++i) {
        // A Style of 5 (binary 101) gives "Bold, Underline"; bits past the last name are ignored,
        // and 0 ends as "(none)".
        if ((v.Style & (1u << i)) == 0) continue;
        if (!style.empty()) style += ", ";
        style += kStyles[i];
    }
    std::string text = "  Style: " + (style.empty() ? std::string("(none)") : style) + "\n";
    text += "  Align: " + std::string(v.Align < std::size(kAligns) ? kAligns[v.Align] : "?") + "\n";
    text += "  Name:  \"" + v.Name + "\"\n";
    text += "  Fruit: " + v.Fruit + "\n";
    return text;
}

TControlsDialog::TControlsDialog(TCollection* fruits)
    : TDialog(TRect(1, 2, 79, 19), "Framework demo") {
    // Values and HandleEvent use the view pointers without a null check, so these calls must have
    // set all of them before the constructor ends.
    InsertIntroduction();
    InsertButtons();
    InsertControls(fruits);
    SelectNext(false);  // the first selectable view: the Count button
}

void TControlsDialog::HandleEvent(TEvent& event) {
    if (event.What == evCommand) {
        switch (event.Message.Command) {
            case cmCount:
                ++counter_->Count;
                counter_->DrawView();
                ClearEvent(event);
                return;
            case cmHello:
                ClearEvent(event);
                MessageBox("Hello from the framework.", mfInformation | mfOKButton);
                return;
            case cmQuit:
                // Closed as Cancel, and the program then ends as it was asked to.
                if (GetState(sfModal)) {
                    // The quit command is put back while `event` still holds it; clearing first
                    // would put back an emptied event, and the program would not end.
                    EndModal(cmCancel);
                    PutEvent(event);
                    ClearEvent(event);
                    return;
                }
                // When not modal there is nothing to end here, so the event goes on to TDialog
                // untouched.
                break;
            default:
                break;
        }
    }
    TDialog::HandleEvent(event);
}

TControlsValues TControlsDialog::Values() const {
    TControlsValues v;
    v.Style = style_->Value;
    v.Align = align_->Value;
    v.Name = Cp437ToUtf8(name_->Data);
    // An empty list has no focused item to ask for, so Fruit is then empty.
    v.Fruit = fruit_->Range > 0 ? fruit_->GetText(fruit_->Focused, 40) : "";
    return v;
}

// The left half: texts, and the counter with the label of the Count button.
void TControlsDialog::InsertIntroduction() {
    // The control byte is written in octal, which takes at most three digits; a hex escape would
    // swallow a following letter such as the C of "Characters".
    Insert(std::make_unique<TStaticText>(
        TRect(2, 2, 38, 5),
        "\003Welcome to the terminal demo.\n"
        "\003Tab moves between the controls, F1 shows help on each one, Esc closes."));
    Insert(std::make_unique<TStaticText>(TRect(2, 6, 38, 7),
                                         "\003Characters: ╔═╗ ░▒▓█ ☺☻♥♦ éüßµ½ ↑↓→←"));
    counter_ = Insert(std::make_unique<TCounterText>(TRect(14, 9, 38, 10)));
    Insert(std::make_unique<TStaticText>(TRect(3, 11, 38, 12), "Alt+letter presses a button:"));
}

// The buttons first in the Tab order, so the dialog opens on Count.
void TControlsDialog::InsertButtons() {
    auto* count = InsertControl(
        *this, std::make_unique<TButton>(TRect(13, 13, 25, 15), "~C~ount", cmCount, bfNormal),
        hcCount);
    InsertControl(*this,
                  std::make_unique<TButton>(TRect(27, 13, 39, 15), "~H~ello", cmHello, bfNormal),
                  hcHello);
    InsertControl(*this, std::make_unique<TButton>(TRect(41, 13, 51, 15), "O~K~", cmOK, bfDefault),
                  hcOK);
    // Cancel has no marked letter, as C already belongs to Count.
    InsertControl(*this,
                  std::make_unique<TButton>(TRect(53, 13, 65, 15), "Cancel", cmCancel, bfNormal),
                  hcCancel);
    // The label stands beside the counter on row 9 but is tied to the button, so it can only be
    // made once `count` exists.
    Insert(std::make_unique<TLabel>(TRect(3, 9, 13, 10), "~P~resses:", count));
}

// The right half, in two columns: the clusters, then the input line and the list.
void TControlsDialog::InsertControls(TCollection* fruits) {
    style_ = InsertControl(
        *this,
        std::make_unique<TCheckBoxes>(
            TRect(41, 3, 57, 6), NewSItem("~B~old", NewSItem("~I~talic", NewSItem("~U~nderline")))),
        hcStyle);
    Insert(std::make_unique<TLabel>(TRect(41, 2, 57, 3), "~S~tyle", style_));

    align_ = InsertControl(
        *this,
        std::make_unique<TRadioButtons>(
            TRect(41, 8, 57, 11), NewSItem("~L~eft", NewSItem("Cen~t~re", NewSItem("~R~ight")))),
        hcAlign);
    Insert(std::make_unique<TLabel>(TRect(41, 7, 57, 8), "~A~lign", align_));

    name_ = InsertControl(*this, std::make_unique<TInputLine>(TRect(60, 3, 76, 4), 30), hcName);
    Insert(std::make_unique<TLabel>(TRect(60, 2, 76, 3), "~N~ame", name_));

    // Made before the list box, whose constructor takes it. The list ends before column 75, which
    // the bar fills over the same rows.
    auto* bar = Insert(std::make_unique<TScrollBar>(TRect(75, 6, 76, 11)));
    fruit_ =
        InsertControl(*this, std::make_unique<TListBox>(TRect(60, 6, 75, 11), 1, bar), hcFruit);
    fruit_->NewList(fruits);
    Insert(std::make_unique<TLabel>(TRect(60, 5, 76, 6), "~F~ruit", fruit_));
}

}  // namespace kalviron
