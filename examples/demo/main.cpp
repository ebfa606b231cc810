// kalviron-demo: the framework on the real terminal, for trying it out by hand and for the
// end-to-end tests. One dialog: a static text, a line of CP437 characters, a counter with its
// label and four buttons. It ends when the dialog closes (OK, Cancel, Esc or the close icon)
// and then says on standard output how it was closed.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "framework/commands.h"
#include "framework/keys.h"
#include "framework/message_box.h"
#include "framework/ncurses_terminal.h"
#include "framework/t_application.h"
#include "framework/t_button.h"
#include "framework/t_desktop.h"
#include "framework/t_dialog.h"
#include "framework/t_label.h"
#include "framework/t_static_text.h"
#include "framework/t_status_line.h"

namespace {

constexpr std::uint16_t cmCount = 200;
constexpr std::uint16_t cmHello = 201;

// A static text that shows how often the Count button was pressed.
class TCounterText : public TStaticText {
  public:
    explicit TCounterText(const TRect& bounds) : TStaticText(bounds, "") {}
    void GetText(std::string& s) override {
        s = "Pressed " + std::to_string(Count) + (Count == 1 ? " time" : " times");
    }
    int Count = 0;
};

class TDemoDialog : public TDialog {
  public:
    TDemoDialog() : TDialog(TRect(11, 2, 69, 19), "Framework demo") {
        Insert(std::make_unique<TStaticText>(
            TRect(2, 2, 56, 5),
            "\003Welcome to the terminal demo.\n"
            "\003Tab and Shift+Tab move between the buttons, Enter presses the default one, "
            "Esc closes the dialog."));
        Insert(std::make_unique<TStaticText>(
            TRect(2, 6, 56, 7),
            "\003Characters: \xC9\xCD\xBB \xB0\xB1\xB2\xDB \x01\x02\x03\x04"
            " \x82\x81\xE1\xE6\xAB \x18\x19\x1A\x1B"));
        counter_ = Insert(std::make_unique<TCounterText>(TRect(14, 9, 40, 10)));
        auto* count =
            Insert(std::make_unique<TButton>(TRect(3, 13, 15, 15), "~C~ount", cmCount, bfNormal));
        Insert(std::make_unique<TButton>(TRect(17, 13, 29, 15), "~H~ello", cmHello, bfNormal));
        Insert(std::make_unique<TButton>(TRect(31, 13, 41, 15), "O~K~", cmOK, bfDefault));
        Insert(std::make_unique<TButton>(TRect(43, 13, 55, 15), "Cancel", cmCancel, bfNormal));
        Insert(std::make_unique<TLabel>(TRect(3, 9, 13, 10), "~P~resses:", count));
        Insert(std::make_unique<TStaticText>(TRect(3, 11, 40, 12), "Alt+letter presses a button:"));
        SelectNext(false);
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

  private:
    TCounterText* counter_ = nullptr;
};

class TDemoApp : public TApplication {
  public:
    explicit TDemoApp(Terminal& terminal) : TApplication(terminal) { InitViews(); }

    void InitStatusLine() override {
        TRect r = GetExtent();
        r.a.y = r.b.y - 1;
        StatusLine = Insert(std::make_unique<TStatusLine>(
            r, NewStatusDef(0, 0xFFFF,
                            NewStatusKey("~Esc~ Close", kbEsc, cmCancel,
                                         NewStatusKey("~Alt-X~ Exit", kbAltX, cmCancel)))));
    }

    std::uint16_t RunDialog() {
        auto dialog = std::make_unique<TDemoDialog>();
        return DeskTop->ExecView(dialog.get());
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

}  // namespace

int main() {
    std::string error;
    auto terminal = NcursesTerminal::Open(error);
    if (terminal == nullptr) {
        std::fprintf(stderr, "kalviron-demo: %s\n", error.c_str());
        return 0;
    }
    std::uint16_t result = cmCancel;
    {
        TDemoApp app(*terminal);
        result = app.RunDialog();
    }
    terminal.reset();  // the terminal is given back before anything is printed
    std::printf("kalviron-demo: closed with %s\n", CommandName(result));
    return 0;
}
