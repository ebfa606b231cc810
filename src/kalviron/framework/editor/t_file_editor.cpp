// SPDX-License-Identifier: MIT
#include "kalviron/framework/editor/t_file_editor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

#include "kalviron/base/file_replacement.h"
#include "kalviron/base/full_io.h"
#include "kalviron/base/printable.h"
#include "kalviron/framework/controls/message_box.h"
#include "kalviron/framework/controls/t_file_dialog.h"
#include "kalviron/framework/terminal/keys.h"
#include "kalviron/framework/views/t_group.h"

namespace kalviron {

namespace {

// A descriptor closed when it goes out of scope.
class TFileDescriptor {
  public:
    // Takes ownership of fd. A negative one, from a failed open, is allowed and never closed.
    explicit TFileDescriptor(int fd) : fd_(fd) {}
    ~TFileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor a second time.
    TFileDescriptor(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(const TFileDescriptor&) = delete;
    int Get() const { return fd_; }

  private:
    int fd_;
};

void Tell(const std::string& text) {
    MessageBox(text, mfError | mfOKButton);
}

}  // namespace

TFileEditor::TFileEditor(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                         TIndicator* indicator, std::string_view fileName)
    : TEditor(bounds, hScrollBar, vScrollBar, indicator), FileName(fileName) {}

std::string TFileEditor::DisplayName() const {
    return FileName.empty() ? std::string("Untitled") : Printable(FileName);
}

bool TFileEditor::Load() {
    // Emptied before anything can fail, so each return of false below leaves an empty text.
    SetText({});
    const std::string name = DisplayName();
    // Without blocking: a FIFO would wait for a writer before it could be refused.
    const TFileDescriptor file(
        ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.Get() < 0) {
        Tell(errno == ENOENT ? name + " does not exist."
                             : "Cannot open " + name + ": " + std::strerror(errno) + ".");
        return false;
    }
    // Asks about the open descriptor, not the path, so the checks hold for the very file that is
    // read even if the path is replaced meanwhile.
    struct stat st {};
    if (::fstat(file.Get(), &st) != 0) {
        Tell("Cannot read " + name + ": " + std::strerror(errno) + ".");
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        Tell(name + " is a folder.");
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        Tell(name + " is not a regular file.");
        return false;
    }
    // Checked before the buffer is allocated. The limit itself is allowed: 268435456 bytes pass,
    // one more does not.
    if (static_cast<std::size_t>(st.st_size) > kMaxFileSize) {
        Tell(name + " is too big to edit (more than 256 MiB).");
        return false;
    }
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    int error = 0;
    // Cut to the count really read, as the file may have shrunk since fstat; otherwise zero bytes
    // would be left at the end of the text.
    bytes.resize(ReadFully(file.Get(), bytes.data(), bytes.size(), &error));
    if (error != 0) {
        Tell("Cannot read " + name + ": " + std::strerror(error) + ".");
        return false;
    }
    SetText(std::move(bytes));
    return true;
}

bool TFileEditor::WriteTo(const std::string& fileName) {
    const std::string name = fileName.empty() ? DisplayName() : Printable(fileName);
    const WholeFileWrite result = WriteWholeFile(fileName, Bytes());
    // Only Ok marks the text as saved. After any other outcome a modified text stays modified, so
    // Valid will ask about it again.
    switch (result.outcome) {
        case FileReplacement::Outcome::Ok:
            MarkSaved();
            return true;
        case FileReplacement::Outcome::NotRegularFile:
            Tell(name + " is not a regular file: not saved.");
            return false;
        case FileReplacement::Outcome::Busy:
            Tell(name + " is being written by another program: not saved.");
            return false;
        case FileReplacement::Outcome::Failed:
            break;
    }
    // Reached for Failed only; EEXIST has a message of its own, from ReplacementInTheWay.
    Tell(result.error == EEXIST ? ReplacementInTheWay(fileName)
                                : "Cannot save " + name + ": " + std::strerror(result.error) + ".");
    return false;
}

bool TFileEditor::Save() {
    if (FileName.empty()) return SaveAs();
    return WriteTo(FileName);
}

bool TFileEditor::SaveAs() {
    const std::string chosen = AskFileName();  // which asked before replacing a file
    // FileName changes only after the write succeeded, so a cancelled or failed attempt leaves the
    // editor with its old file.
    if (chosen.empty() || !WriteTo(chosen)) return false;
    FileName = chosen;
    FileNameChanged();
    return true;
}

std::string TFileEditor::AskFileName() {
    TFileDialogOptions options;
    options.Mode = TFileDialogMode::Save;
    if (!FileName.empty()) {
        // For "docs/a.txt" the slash is at 4 and the dialog starts with the name "a.txt"; a path
        // without a slash is the name as a whole.
        const std::size_t slash = FileName.rfind('/');
        options.Folder = FolderOf(FileName);
        options.Name = slash == std::string::npos ? FileName : FileName.substr(slash + 1);
    }
    // A cancelled dialog gives no value, which becomes the empty string that SaveAs takes as a
    // refusal.
    return RunFileDialog(options).value_or(std::string());
}

void TFileEditor::FileNameChanged() {
    // An editor that is not in a group has no owner to redraw.
    if (Owner != nullptr) Owner->DrawView();
}

bool TFileEditor::Valid(std::uint16_t command) {
    if ((command != cmClose && command != cmQuit) || !Modified()) return TEditor::Valid(command);
    switch (MessageBox("Save changes to " + DisplayName() + "?", mfConfirmation | mfYesNoCancel)) {
        case cmYes:
            // Save's result is the answer, so a failed write, or a cancelled name dialog for an
            // untitled text, keeps the editor open.
            return Save();
        case cmNo:
            return true;
        default:
            return false;
    }
}

void TFileEditor::SortCommands(TCommandSet& enabled, TCommandSet& disabled) const {
    TEditor::SortCommands(enabled, disabled);
    // Added whether or not the text is modified, so an unchanged text can be saved too.
    enabled.Add(cmSave);
    enabled.Add(cmSaveAs);
}

void TFileEditor::HandleEvent(TEvent& event) {
    // F2 becomes the command before the base class sees the event, so the key and the command
    // share the path below.
    if (event.What == evKeyDown && event.KeyDown.KeyCode == kbF2) {
        event = TEvent::Command(cmSave);
    }
    TEditor::HandleEvent(event);
    // What the base class handled it has cleared, so a command still here is one it did not take.
    if (event.What != evCommand) return;
    switch (event.Message.Command) {
        case cmSave:
            Save();
            // Cleared even when nothing was saved: the user has already been told or has
            // cancelled.
            ClearEvent(event);
            break;
        case cmSaveAs:
            SaveAs();
            ClearEvent(event);
            break;
        default:
            break;
    }
}

}  // namespace kalviron
