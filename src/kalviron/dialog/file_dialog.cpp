// SPDX-License-Identifier: MIT
#include "kalviron/dialog/file_dialog.h"

#include "kalviron/framework/controls/t_button.h"
#include "kalviron/framework/controls/t_static_text.h"
#include "kalviron/framework/views/t_desktop.h"
#include "kalviron/framework/views/t_program.h"
#include "kalviron/usertv/t_input_line_pack.h"

namespace kalviron {

// Asks for a register file's name in a small modal dialog. One String40 carries the name both
// ways, so its size has to match what the input line transfers: a length byte plus 40 characters.
static_assert(sizeof(String40) == 41);

std::unique_ptr<TDialog> MakeFileDialog(std::string_view Msg) {
    auto d = std::make_unique<TDialog>(TRect(20, 5, 60, 13), "CPU Register File");
    d->Insert(std::make_unique<TStaticText>(TRect(1, 1, 35, 2), Msg));
    d->Insert(std::make_unique<TInputLinePack>(TRect(2, 2, 35, 3), 40, false));
    d->Insert(std::make_unique<TButton>(TRect(5, 5, 15, 7), "Ok", cmOK, bfDefault));
    d->Insert(std::make_unique<TButton>(TRect(25, 5, 35, 7), "Cancel", cmCancel, bfNormal));
    d->SelectNext(false);
    return d;
}

std::uint16_t AskFileName(std::string_view prompt, String40& fileName) {
    std::unique_ptr<TDialog> d = MakeFileDialog(prompt);
    fileName.assign(kDefaultRegisterFileName);
    d->SetData(&fileName);
    // ExecView gets a bare pointer; `d` keeps ownership, so the closed dialog can still be read
    // below.
    const std::uint16_t answer = DeskTop->ExecView(d.get());
    // Read back whatever the answer was: after Cancel `fileName` may hold edited text, so callers
    // must test the answer first.
    d->GetData(&fileName);
    return answer;
}

}  // namespace kalviron
