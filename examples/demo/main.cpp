// SPDX-License-Identifier: MIT
// kalviron-demo: the framework on the real terminal, for trying it out by hand and for the
// end-to-end tests. One dialog: on the left a static text, a line of CP437 characters and a
// counter with its label; on the right check boxes, radio buttons, an input line and a list box
// with its scroll bar, each with a label; four buttons below. Every control has a help context
// of its own, and F1 shows its topic from DEMO.HLP, which the build puts beside the demo.
// The demo ends when the dialog closes (OK, Cancel, Esc or the close icon) and then says on
// standard output how it was closed, and after OK what the controls held.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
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
#include "kalviron/framework/help/help_file_search.h"
#include "kalviron/framework/help/t_help_application.h"
#include "kalviron/framework/streams/heap_string.h"
#include "kalviron/framework/streams/t_collection.h"
#include "kalviron/framework/terminal/commands.h"
#include "kalviron/framework/terminal/cp437.h"
#include "kalviron/framework/terminal/keys.h"
#include "kalviron/framework/terminal/open_terminal.h"
#include "kalviron/framework/views/t_desktop.h"
#include "kalviron/framework/views/t_dialog.h"
#include "kalviron/framework/views/t_status_line.h"

namespace kalviron {

namespace {

constexpr std::uint16_t cmCount = 200;
constexpr std::uint16_t cmHello = 201;

// The help contexts: the topics of DEMO.HLP (examples/demo/demo_help.txt). The dialog itself has
// none, so F1 where no control has one shows topic 0, the list of topics.
constexpr std::uint16_t hcStyle = 10;
constexpr std::uint16_t hcAlign = 11;
constexpr std::uint16_t hcName = 12;
constexpr std::uint16_t hcFruit = 13;
constexpr std::uint16_t hcCount = 20;
constexpr std::uint16_t hcHello = 21;
constexpr std::uint16_t hcOK = 22;
constexpr std::uint16_t hcCancel = 23;

constexpr std::string_view kHelpFileName = "DEMO.HLP";

constexpr const char* kStyles[] = {"Bold", "Italic", "Underline"};
constexpr const char* kAligns[] = {"Left", "Centre", "Right"};
constexpr const char* kFruits[] = {"Apple", "Banana", "Cherry",   "Date", "Elderberry",
                                   "Fig",   "Grape",  "Honeydew", "Kiwi", "Lemon"};

// The list box's items: heap strings, freed as such.
class TTextCollection : public TCollection {
  public:
    using TCollection::TCollection;
    ~TTextCollection() override { FreeAll(); }
    void FreeItem(void* item) override { DisposeStr(static_cast<PString>(item)); }
};

std::unique_ptr<TTextCollection> NewFruitList() {
    auto list = std::make_unique<TTextCollection>(10, 5);
    for (const char* fruit : kFruits) list->Insert(NewStr(fruit));
    return list;
}

// A static text that shows how often the Count button was pressed.
class TCounterText : public TStaticText {
  public:
    explicit TCounterText(const TRect& bounds) : TStaticText(bounds, "") {}
    void GetText(std::string& s) override {
        s = "Pressed " + std::to_string(Count) + (Count == 1 ? " time" : " times");
    }
    int Count = 0;
};

// What the controls held when the dialog closed, in UTF-8.
struct TDemoValues {
    std::uint32_t Style = 0;
    std::uint32_t Align = 0;
    std::string Name;
    std::string Fruit;
};

class TDemoDialog : public TDialog {
  public:
    // The list box shows `fruits` and leaves it to the caller, who keeps it past the dialog.
    explicit TDemoDialog(TCollection* fruits) : TDialog(TRect(1, 2, 79, 19), "Framework demo") {
        InsertIntroduction();
        InsertButtons();
        InsertControls(fruits);
        SelectNext(false);  // the first selectable view: the Count button
    }

    void HandleEvent(TEvent& event) override {
        if (event.What == evCommand && event.Message.Command == cmCount) {
            ++counter_->Count;
            counter_->DrawView();
            ClearEvent(event);
            return;
        }
        if (event.What == evCommand && event.Message.Command == cmHello) {
            ClearEvent(event);
            MessageBox("Hello from the framework.", mfInformation | mfOKButton);
            return;
        }
        TDialog::HandleEvent(event);
    }

    TDemoValues Values() const {
        TDemoValues v;
        v.Style = style_->Value;
        v.Align = align_->Value;
        v.Name = Cp437ToUtf8(name_->Data);
        v.Fruit = fruit_->Range > 0 ? Cp437ToUtf8(fruit_->GetText(fruit_->Focused, 40)) : "";
        return v;
    }

  private:
    // Inserts a control with its own help context.
    template <typename T>
    T* InsertControl(std::unique_ptr<T> control, std::uint16_t helpCtx) {
        control->HelpCtx = helpCtx;
        return Insert(std::move(control));
    }

    // The left half: texts, and the counter with the label of the Count button.
    void InsertIntroduction() {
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
    void InsertButtons() {
        auto* count = InsertControl(
            std::make_unique<TButton>(TRect(13, 13, 25, 15), "~C~ount", cmCount, bfNormal),
            hcCount);
        InsertControl(
            std::make_unique<TButton>(TRect(27, 13, 39, 15), "~H~ello", cmHello, bfNormal),
            hcHello);
        InsertControl(std::make_unique<TButton>(TRect(41, 13, 51, 15), "O~K~", cmOK, bfDefault),
                      hcOK);
        InsertControl(
            std::make_unique<TButton>(TRect(53, 13, 65, 15), "Cancel", cmCancel, bfNormal),
            hcCancel);
        Insert(std::make_unique<TLabel>(TRect(3, 9, 13, 10), "~P~resses:", count));
    }

    // The right half, in two columns: the clusters, then the input line and the list.
    void InsertControls(TCollection* fruits) {
        style_ =
            InsertControl(std::make_unique<TCheckBoxes>(
                              TRect(41, 3, 57, 6),
                              NewSItem("~B~old", NewSItem("~I~talic", NewSItem("~U~nderline")))),
                          hcStyle);
        Insert(std::make_unique<TLabel>(TRect(41, 2, 57, 3), "~S~tyle", style_));

        align_ = InsertControl(std::make_unique<TRadioButtons>(
                                   TRect(41, 8, 57, 11),
                                   NewSItem("~L~eft", NewSItem("Cen~t~re", NewSItem("~R~ight")))),
                               hcAlign);
        Insert(std::make_unique<TLabel>(TRect(41, 7, 57, 8), "~A~lign", align_));

        name_ = InsertControl(std::make_unique<TInputLine>(TRect(60, 3, 76, 4), 30), hcName);
        Insert(std::make_unique<TLabel>(TRect(60, 2, 76, 3), "~N~ame", name_));

        auto* bar = Insert(std::make_unique<TScrollBar>(TRect(75, 6, 76, 11)));
        fruit_ = InsertControl(std::make_unique<TListBox>(TRect(60, 6, 75, 11), 1, bar), hcFruit);
        fruit_->NewList(fruits);
        Insert(std::make_unique<TLabel>(TRect(60, 5, 76, 6), "~F~ruit", fruit_));
    }

    TCounterText* counter_ = nullptr;
    TCheckBoxes* style_ = nullptr;
    TRadioButtons* align_ = nullptr;
    TInputLine* name_ = nullptr;
    TListBox* fruit_ = nullptr;
};

class TDemoApp : public THelpApplication {
  public:
    // DEMO.HLP is looked for as the program's help file is, so F1 works from any folder.
    explicit TDemoApp(Terminal& terminal) : THelpApplication(terminal, kHelpFileName, 0) {
        HelpSearch = InstalledHelpSearch("kalviron-demo");
        InitViews();
    }

    void InitStatusLine() override {
        TRect r = GetExtent();
        r.a.y = r.b.y - 1;
        auto keys = NewStatusKey("~Alt-X~ Exit", kbAltX, cmCancel);
        keys = NewStatusKey("~Esc~ Close", kbEsc, cmCancel, std::move(keys));
        keys = NewStatusKey("~F1~ Help", kbF1, cmHelp, std::move(keys));
        StatusLine =
            Insert(std::make_unique<TStatusLine>(r, NewStatusDef(0, 0xFFFF, std::move(keys))));
    }

    std::uint16_t RunDialog(TDemoValues& values) {
        auto fruits = NewFruitList();  // outlives the dialog, whose list box only shows it
        auto dialog = std::make_unique<TDemoDialog>(fruits.get());
        const std::uint16_t result = DeskTop->ExecView(dialog.get());
        values = dialog->Values();
        return result;
    }
};

const char* CommandName(std::uint16_t command) {
    switch (command) {
        case cmOK:
            return "OK";
        case cmCancel:
            return "Cancel";
        default:
            return "another command";
    }
}

void PrintValues(const TDemoValues& v) {
    std::string style;
    for (std::uint32_t i = 0; i < std::size(kStyles); ++i) {
        if ((v.Style & (1u << i)) == 0) continue;
        if (!style.empty()) style += ", ";
        style += kStyles[i];
    }
    std::printf("  Style: %s\n", style.empty() ? "(none)" : style.c_str());
    std::printf("  Align: %s\n", v.Align < std::size(kAligns) ? kAligns[v.Align] : "?");
    std::printf("  Name:  \"%s\"\n", v.Name.c_str());
    std::printf("  Fruit: %s\n", v.Fruit.c_str());
}

}  // namespace

}  // namespace kalviron

using namespace kalviron;

int main() {
    std::string error;
    auto terminal = OpenTerminal(error);
    if (terminal == nullptr) {
        std::fprintf(stderr, "kalviron-demo: %s\n", error.c_str());
        return 0;
    }
    std::uint16_t result = cmCancel;
    TDemoValues values;
    {
        TDemoApp app(*terminal);
        result = app.RunDialog(values);
    }
    terminal.reset();  // the terminal is given back before anything is printed
    std::printf("kalviron-demo: closed with %s\n", CommandName(result));
    if (result == cmOK) PrintValues(values);
    return 0;
}
