// SPDX-License-Identifier: MIT
#include "kalviron/dialog/file_buttons.h"

#include <string>

#include "kalviron/dialog/config_dialog_access.h"
#include "kalviron/dialog/file_dialog.h"
#include "kalviron/framework/controls/message_box.h"
#include "kalviron/framework/terminal/cp437.h"
#include "kalviron/framework/views/t_group.h"
#include "kalviron/registers/register_file_io.h"
#include "kalviron/registers/signature.h"

namespace kalviron {

namespace {

void ShowFileError(const char* text) {
    MessageBox(text, mfError | mfOKButton);
}

// Names are typed in the screen's code page; the system takes them in UTF-8.
std::string SystemName(const String40& fileName) {
    return Cp437ToUtf8(fileName.view());
}

}  // namespace

void TReadFileButton::DoTheWork() {
    TGroup* dialog = ConfigDialogOf(*this);
    if (dialog == nullptr) return;
    String40 FileName;
    if (AskFileName(kReadPrompt, FileName) != cmOK) return;

    // Closed before anything is shown: no file stays open under a message box. A file only read
    // from has nothing to lose at its close.
    const RegisterFileRead file = ReadRegisterFile(SystemName(FileName));
    if (file.opened != FileResult::Ok) {
        ShowFileError(kCannotFindFile);
        return;
    }
    if (file.read != FileResult::Ok || !HasSignature(file.regs)) {
        ShowFileError(kErrorReadingFile);
        return;
    }
    ShowRegs(*dialog, file.regs);
}

void TWriteFileButton::DoTheWork() {
    TGroup* dialog = ConfigDialogOf(*this);
    if (dialog == nullptr || !dialog->Valid(cmValid)) return;
    String40 FileName;
    if (AskFileName(kWritePrompt, FileName) != cmOK) return;

    const std::string name = SystemName(FileName);
    if (RegisterFileExists(name, Existence::Openable) &&
        MessageBox(kFileExists, mfWarning | mfYesButton | mfNoButton) != cmYes) {
        return;
    }
    const RegisterFileWrite file = WriteRegisterFile(name, RegsShownIn(*dialog));
    if (file.created != FileResult::Ok) {
        ShowFileError(kErrorCreatingFile);
        return;
    }
    if (file.written != FileResult::Ok) ShowFileError(kErrorWritingFile);
}

}  // namespace kalviron
