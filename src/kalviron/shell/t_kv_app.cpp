// SPDX-License-Identifier: MIT
#include "kalviron/shell/t_kv_app.h"

#include <memory>
#include <string>
#include <utility>

#include "kalviron/base/ascii_case.h"
#include "kalviron/dialog/config_dialog.h"
#include "kalviron/dialog/hex_tables.h"
#include "kalviron/dialog/t_size_collection.h"
#include "kalviron/framework/controls/message_box.h"
#include "kalviron/framework/terminal/keys.h"
#include "kalviron/framework/views/t_desktop.h"
#include "kalviron/framework/views/t_status_line.h"
#include "kalviron/shell/t_static_text_status.h"

namespace kalviron {

std::optional<TKVApp> KVApp;

namespace {

// Character 3 first: the static text centres the line.
std::string TitleText() {
    std::string title = "\x03KALVIRON Cache Configuration Program v";
    title += Version;
    return title;
}

constexpr std::string_view kNotice = "(c) The KALVIRON utility developers";
static_assert(kNotice.size() <= 40);

}  // namespace

TKVApp::TKVApp(Terminal& terminal) : THelpApplication(terminal, kHelpFileName, 0) {
    // The dialog's screen is 80 by 25; on a smaller terminal a notice stands in for it, and Esc,
    // which ends the dialog, ends the program.
    SetMinimumSize({80, 25}, {kbEsc});
    InitViews();
    // Fixed places of an 80 by 25 screen: the title over the (empty) menu bar, the notice over
    // the right half of the status line.
    Insert(std::make_unique<TStaticTextStatus>(TRect(0, 0, 80, 1), TitleText()));
    Insert(std::make_unique<TStaticTextStatus>(TRect(40, 24, 80, 25), kNotice));
    sizes_ = NewSizeCollection();
    NCSizes = sizes_.get();
    FillHexTables();
}

// sizes_ goes when this body ends, before the views (the base's), as it went before them.
TKVApp::~TKVApp() {
    NCSizes = nullptr;
}

void TKVApp::InitStatusLine() {
    TRect r = GetExtent();
    r.a.y = r.b.y - 1;
    StatusLine = Insert(std::make_unique<TStatusLine>(
        r, NewStatusDef(0, 0xFFFF, NewStatusKey("~F1~ Help", kbF1, cmHelp))));
}

void TKVApp::DoAbout() {}

void TKVApp::DoDialog() {
    std::unique_ptr<TDialog> D = OpenConfigDialog();
    // Only cmCancel ends it (Quit, Esc, the close icon); the values left it through the Write
    // buttons while it ran, so there is nothing to read back.
    DeskTop->ExecView(D.get());
}

void TKVApp::Warn(std::string_view warning) {
    std::string text(warning);
    if (!text.empty()) text.front() = AsciiUpper(text.front());
    warnings_.push_back(text + ".");
}

void TKVApp::GetEvent(TEvent& event) {
    if (!warnings_.empty()) {
        // The frame first, so that the box comes over the dialog the user sees; the box's own
        // loop comes back here with the list empty.
        FlushScreen();
        std::string text;
        for (const std::string& warning : std::exchange(warnings_, {})) {
            if (!text.empty()) text += '\n';
            text += warning;
        }
        MessageBox(text, mfWarning | mfOKButton);
    }
    THelpApplication::GetEvent(event);
}

}  // namespace kalviron
