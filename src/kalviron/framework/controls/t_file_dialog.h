// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "kalviron/framework/controls/file_filter.h"
#include "kalviron/framework/views/t_dialog.h"

namespace kalviron {

class TFileList;
class TFolderLine;
class TFolderReader;
class TTextInputLine;

// What a file dialog is for: a file to read, which must exist, or a name to write to, whose
// folder must exist; for Save, the dialog itself asks before it gives back an existing file
// ("Replace NAME?", Yes or No), so its caller may write at once.
enum class TFileDialogMode { Open, Save };

struct TFileDialogOptions {
    TFileDialogMode Mode = TFileDialogMode::Open;
    std::string Title{};       // UTF-8; empty: "Open a File" or "Save File As"
    std::string Filter = "*";  // TFileFilter's patterns, "*.txt;*.md"
    std::string Folder{};      // where it starts; empty: the current folder
    std::string Name{};        // the name proposed (Save as); empty: the filter is shown
};

// A dialog that chooses a file: a name line (a TTextInputLine, focused when it opens), the list
// of the folder's entries (TFileList: "..", folders, then the files the filter lets through), a
// line with the folder's path, and Open (or Save) and Cancel.
//
// Enter in the name line takes what it holds: a pattern ("*.md", "docs/*.txt") becomes the
// filter, in that folder; a folder's name (absolute, or relative to the folder shown) enters it;
// a file's name chooses it. Enter, a double click or the space bar in the list enters a folder
// or chooses a file; focusing a file there puts its name in the name line. The dialog then ends
// with cmOK and Chosen() is the file's path, with the bytes of its name as the folder holds
// them (a name that is not UTF-8 shows escaped but opens all the same). A folder that cannot be
// read, or a name that names nothing usable, is told in a message box and the dialog stays.
class TFileDialog : public TDialog {
  public:
    static constexpr int kDefaultWidth = 60;
    static constexpr int kDefaultHeight = 20;

    // `reader` (not owned, outlives the dialog) is the file system; the disk's by default.
    // Bounds smaller than 36 by 12 grow to that.
    TFileDialog(const TRect& bounds, const TFileDialogOptions& options,
                const TFolderReader* reader = nullptr);
    ~TFileDialog() override;

    // The path chosen, once the dialog ended with cmOK; empty before.
    const std::string& Chosen() const { return chosen_; }
    const std::string& Folder() const { return folder_; }
    const TFileFilter& Filter() const { return filter_; }
    TTextInputLine* NameLine() const { return name_; }
    TFileList* List() const { return list_; }

    // Shows, first of all, why the starting folder could not be read, if it could not.
    std::uint16_t Execute() override;
    void HandleEvent(TEvent& event) override;

  private:
    bool EnterFolder(const std::string& path);
    void TakeName(std::string_view text);
    void TakeEntry();
    void Choose(const std::string& path);
    void ShowFocusedName();

    TFileDialogMode mode_;
    const TFolderReader& reader_;
    TFileFilter filter_;
    std::string folder_;
    std::string chosen_;
    int pendingError_ = 0;
    TTextInputLine* name_ = nullptr;
    TFileList* list_ = nullptr;
    TFolderLine* folderLine_ = nullptr;
};

// Runs a file dialog of the default size (at most the desktop's), centred on the desktop (or the
// application, without one), and gives the path chosen; none when cancelled.
std::optional<std::string> RunFileDialog(const TFileDialogOptions& options,
                                         const TFolderReader* reader = nullptr);

}  // namespace kalviron
