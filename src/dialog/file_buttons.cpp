#include "kalviron/dialog/file_buttons.h"

#include <string>

#include "kalviron/dialog/config_dialog_access.h"
#include "kalviron/dialog/file_dialog.h"
#include "kalviron/framework/controls/message_box.h"
#include "kalviron/framework/terminal/cp437.h"
#include "kalviron/framework/views/t_group.h"
#include "kalviron/registers/register_file.h"
#include "kalviron/registers/signature.h"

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

    F.Bind(SystemName(FileName));
    F.OpenExisting();
    if (F.IOResult() != FileResult::Ok) {
        ShowFileError(kCannotFindFile);
        return;
    }
    TKVRegs regs;
    F.ReadRecord(regs);
    const bool good = F.IOResult() == FileResult::Ok && HasSignature(regs);
    // Closed before anything is shown: no file stays open under a message box.
    F.Close();
    F.IOResult();  // a file only read from has nothing to lose at its close
    if (!good) {
        ShowFileError(kErrorReadingFile);
        return;
    }
    ShowRegs(*dialog, regs);
}

void TWriteFileButton::DoTheWork() {
    TGroup* dialog = ConfigDialogOf(*this);
    if (dialog == nullptr || !dialog->Valid(cmValid)) return;
    String40 FileName;
    if (AskFileName(kWritePrompt, FileName) != cmOK) return;

    F.Bind(SystemName(FileName));
    F.OpenExisting();
    if (F.IOResult() == FileResult::Ok) {
        F.Close();
        F.IOResult();
        if (MessageBox(kFileExists, mfWarning | mfYesButton | mfNoButton) != cmYes) return;
    }
    F.CreateReplacing();
    if (F.IOResult() != FileResult::Ok) {
        ShowFileError(kErrorCreatingFile);
        return;
    }
    F.WriteRecord(RegsShownIn(*dialog));
    F.CommitReplace();
    if (F.IOResult() != FileResult::Ok) ShowFileError(kErrorWritingFile);
}
