// SPDX-License-Identifier: MIT
// kalviron-consumer: a dialog of UserTV controls, filled in by a script of key presses on the
// framework's in-memory terminal. It prints the screen as it was before OK and the help window
// that F1 opened there, then the values the dialog gave back, and needs no terminal, so it runs
// anywhere. With --terminal the same dialog runs on the real terminal, for a person to fill in.
// Its texts are UTF-8; its help file, FORM.HLP, is compiled from form_help.txt by the build
// (kalviron_add_help_file) and found beside the program or, installed, in share/kalviron-consumer/.

#include <kalviron/base/counted_string.h>
#include <kalviron/framework/controls/s_item.h>
#include <kalviron/framework/controls/t_button.h>
#include <kalviron/framework/controls/t_label.h>
#include <kalviron/framework/help/help_file_search.h>
#include <kalviron/framework/help/t_help_application.h>
#include <kalviron/framework/terminal/commands.h>
#include <kalviron/framework/terminal/keys.h>
#include <kalviron/framework/terminal/memory_terminal.h>
#include <kalviron/framework/terminal/open_terminal.h>
#include <kalviron/framework/terminal/utf8_text.h>
#include <kalviron/framework/views/t_desktop.h>
#include <kalviron/framework/views/t_dialog.h>
#include <kalviron/framework/views/t_status_line.h>
#include <kalviron/usertv/t_input_line_uc.h>
#include <kalviron/usertv/t_input_word.h>
#include <kalviron/usertv/t_new_check_boxes.h>
#include <kalviron/usertv/user_tv_stream_types.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

// The names this file takes from the libraries, which keep them in namespace kalviron.
// The terminal (the seam, in memory and real), its events, keys and commands, and text:
using kalviron::cmCancel;
using kalviron::cmHelp;
using kalviron::cmOK;
using kalviron::evCommand;
using kalviron::kbEnter;
using kalviron::kbEsc;
using kalviron::kbF1;
using kalviron::kbSpace;
using kalviron::kbTab;
using kalviron::MemoryTerminal;
using kalviron::OpenTerminal;
using kalviron::String20;
using kalviron::Terminal;
using kalviron::TEvent;
using kalviron::ToUtf8;

// Views and controls:
using kalviron::bfDefault;
using kalviron::bfNormal;
using kalviron::DeskTop;
using kalviron::NewSItem;
using kalviron::NewStatusDef;
using kalviron::NewStatusKey;
using kalviron::ofCentered;
using kalviron::StatusLine;
using kalviron::TButton;
using kalviron::TDialog;
using kalviron::TLabel;
using kalviron::TRect;
using kalviron::TStatusLine;

// The help application:
using kalviron::InstalledHelpSearch;
using kalviron::THelpApplication;

// UserTV:
using kalviron::RegisterUserTV;
using kalviron::TInputLineUC;
using kalviron::TInputWord;
using kalviron::TNewCheckBoxes;

// A name of the program's own that the framework has too: the framework's is kalviron::TView,
// and the program takes no more of the libraries' names than those above, so both live side by
// side.
struct TView {
    const char* Name = "kalviron-consumer";
};

namespace {

constexpr std::uint16_t cmPrintScreen = 1000;

// The help contexts: the topics of form_help.txt.
constexpr std::uint16_t hcForm = 0;
constexpr std::uint16_t hcName = 1;
constexpr std::uint16_t hcPort = 2;
constexpr std::uint16_t hcOptions = 3;
constexpr std::uint16_t hcButtons = 4;

// The dialog's data record, in the order its data-carrying controls are inserted.
#pragma pack(push, 1)
struct FormRecord {
    String20 Name;
    std::uint16_t Port = 0;
    std::uint16_t Options = 0;
};
#pragma pack(pop)

class TFormApp : public THelpApplication {
  public:
    // `printed`: the memory terminal whose screen cmPrintScreen prints, if there is one.
    TFormApp(Terminal& terminal, const MemoryTerminal* printed)
        : THelpApplication(terminal, "FORM.HLP", 0), printed_(printed) {
        HelpSearch = InstalledHelpSearch("kalviron-consumer");  // its data folder, then beside it
        InitViews();
    }

    void InitStatusLine() override {
        StatusLine = Insert(std::make_unique<TStatusLine>(
            StatusLineBounds(Size),
            NewStatusDef(0, 0xFFFF,
                         NewStatusKey("~F1~ Help", kbF1, cmHelp,
                                      NewStatusKey("~Esc~ Cancel", kbEsc, cmCancel)))));
    }

    // cmPrintScreen, which no view takes, prints the screen as it is.
    void EventError(TEvent& event) override {
        if (event.What != evCommand || event.Message.Command != cmPrintScreen) return;
        ClearEvent(event);
        if (printed_ == nullptr) return;
        FlushScreen();
        for (int y = 0; y < printed_->Size().y; ++y) {
            std::string row = printed_->Utf8Row(y);
            row.erase(row.find_last_not_of(' ') + 1);
            std::printf("%s\n", row.c_str());
        }
        std::printf("\n");
    }

  private:
    const MemoryTerminal* printed_;
};

// Inserts `view` into `dialog` with its help context and hands it back.
template <class View>
View* Add(TDialog& dialog, std::unique_ptr<View> view, std::uint16_t helpCtx) {
    view->HelpCtx = helpCtx;
    return dialog.Insert(std::move(view));
}

std::unique_ptr<TDialog> MakeFormDialog() {
    // UTF-8 texts, shown as written: the dash too, which code page 437 has not.
    auto d = std::make_unique<TDialog>(TRect(0, 0, 50, 12), "UserTV in another program – Größe");
    d->Options |= ofCentered;
    auto* name = Add(*d, std::make_unique<TInputLineUC>(TRect(14, 2, 36, 3), 20), hcName);
    d->Insert(std::make_unique<TLabel>(TRect(2, 2, 14, 3), "~N~ame", name));
    auto port = std::make_unique<TInputWord>(TRect(14, 4, 22, 5), 5, false);
    port->Low = 1;
    port->High = 65535;
    port->FieldName = "Port";
    auto* portLine = Add(*d, std::move(port), hcPort);
    d->Insert(std::make_unique<TLabel>(TRect(2, 4, 14, 5), "~P~ort", portLine));
    auto* options = Add(*d,
                        std::make_unique<TNewCheckBoxes>(TRect(14, 6, 30, 8),
                                                         NewSItem("~F~ast", NewSItem("~Q~uiet"))),
                        hcOptions);
    d->Insert(std::make_unique<TLabel>(TRect(2, 6, 14, 7), "~O~ptions", options));
    Add(*d, std::make_unique<TButton>(TRect(14, 9, 24, 11), "O~K~", cmOK, bfDefault), hcButtons);
    Add(*d, std::make_unique<TButton>(TRect(26, 9, 38, 11), "Schließen", cmCancel, bfNormal),
        hcButtons);
    d->HelpCtx = hcForm;
    d->SelectNext(false);
    return d;
}

// Runs the dialog on `terminal`; the values it gave back, or nothing after Cancel.
bool RunForm(Terminal& terminal, const MemoryTerminal* printed, FormRecord& record) {
    TFormApp app(terminal, printed);
    std::unique_ptr<TDialog> dialog = MakeFormDialog();
    if (dialog->DataSize() != sizeof record) {
        std::fprintf(stderr, "kalviron-consumer: the record does not match the dialog\n");
        return false;
    }
    dialog->SetData(&record);
    if (DeskTop->ExecView(dialog.get()) != cmOK) return false;
    dialog->GetData(&record);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    RegisterUserTV();
    FormRecord record;
    bool done = false;
    if (argc > 1 && std::string_view(argv[1]) == "--terminal") {
        std::string error;
        std::unique_ptr<Terminal> terminal = OpenTerminal(error);
        if (!terminal) {
            std::fprintf(stderr, "kalviron-consumer: %s\n", error.c_str());
            return 1;
        }
        done = RunForm(*terminal, nullptr, record);
    } else {
        MemoryTerminal terminal({80, 25});
        // The user's part: a name in small letters, a port, the first option, help on the
        // options (closed again with Esc), then OK.
        terminal.PushText("cache");
        terminal.PushKey(kbTab);
        terminal.PushText("8080");
        terminal.PushKey(kbTab);
        terminal.PushKey(kbSpace);
        terminal.PushEvent(TEvent::Command(cmPrintScreen));
        terminal.PushKey(kbF1);
        terminal.PushEvent(TEvent::Command(cmPrintScreen));
        terminal.PushKey(kbEsc);
        terminal.PushKey(kbEnter);
        done = RunForm(terminal, &terminal, record);
    }
    if (!done) {
        std::printf("Cancelled.\n");
        return 1;
    }
    std::printf("Name: %s\nPort: %u\nOptions: %u\n", ToUtf8(record.Name).c_str(),
                static_cast<unsigned>(record.Port), static_cast<unsigned>(record.Options));
    return 0;
}
