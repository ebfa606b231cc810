// SPDX-License-Identifier: MIT
#include "kalviron/framework/controls/t_file_dialog.h"

#include <algorithm>
#include <system_error>

#include "kalviron/base/printable.h"
#include "kalviron/framework/controls/folder_path.h"
#include "kalviron/framework/controls/folder_reader.h"
#include "kalviron/framework/controls/message_box.h"
#include "kalviron/framework/controls/t_button.h"
#include "kalviron/framework/controls/t_file_list.h"
#include "kalviron/framework/controls/t_folder_line.h"
#include "kalviron/framework/controls/t_label.h"
#include "kalviron/framework/controls/t_scroll_bar.h"
#include "kalviron/framework/controls/t_text_input_line.h"
#include "kalviron/framework/views/t_desktop.h"
#include "kalviron/framework/views/t_program.h"

namespace kalviron {

namespace {

// Smaller, and the list and the buttons no longer fit beside each other.
constexpr int kMinWidth = 36;
constexpr int kMinHeight = 12;

// Bounds too small for the list and the buttons side by side grow to the least that holds them.
TRect AtLeastTheMinimum(TRect bounds) {
    // The top left corner stays where it is and the far corner moves: bounds from (0,0) to (20,8)
    // become (0,0) to (36,12), and larger ones pass unchanged.
    bounds.b.x = std::max(bounds.b.x, bounds.a.x + kMinWidth);
    bounds.b.y = std::max(bounds.b.y, bounds.a.y + kMinHeight);
    return bounds;
}

std::string DefaultTitle(TFileDialogMode mode) {
    return mode == TFileDialogMode::Open ? "Open a File" : "Save File As";
}

// `error` is an errno value that the generic category turns into words, giving "Cannot read the
// folder /x: Permission denied.", for example. Callers pass nonzero values; the path is escaped
// because a name on disk may hold bytes unfit to show.
void TellError(std::string_view what, const std::string& path, int error) {
    const std::string reason = std::error_code(error, std::generic_category()).message();
    MessageBox(std::string(what) + " " + Printable(path) + ": " + reason + ".",
               mfError | mfOKButton);
}

void Tell(const std::string& text) {
    MessageBox(text, mfError | mfOKButton);
}

}  // namespace

// The base class gets the widened bounds, so the layout can count on at least 36 by 12 cells. A
// relative starting folder is resolved against the current folder.
TFileDialog::TFileDialog(const TRect& bounds, const TFileDialogOptions& options,
                         const TFolderReader* reader)
    : TDialog(AtLeastTheMinimum(bounds),
              options.Title.empty() ? DefaultTitle(options.Mode) : options.Title),
      mode_(options.Mode),
      reader_(reader != nullptr ? *reader : DiskFolderReader()),
      filter_(options.Filter),
      folder_(ResolvePath(CurrentFolder(), options.Folder)) {
    // Positions are counted from the right and bottom edges, so the list takes up extra space. At
    // 36 by 12 it covers columns 3 to 18 and rows 6 to 8, with its scroll bar in column 19 and the
    // buttons in columns 22 to 32.
    const int w = Size.x;
    const int h = Size.y;
    name_ = Insert(
        std::make_unique<TTextInputLine>(TRect(3, 3, w - 16, 4), TTextInputLine::MaxCapacity));
    Insert(std::make_unique<TLabel>(TRect(2, 2, 12, 3), "~N~ame", name_));
    auto* bar = Insert(std::make_unique<TScrollBar>(TRect(w - 17, 6, w - 16, h - 3)));
    list_ = Insert(std::make_unique<TFileList>(TRect(3, 6, w - 17, h - 3), bar));
    Insert(std::make_unique<TLabel>(TRect(2, 5, 12, 6), "~F~iles", list_));
    const bool open = mode_ == TFileDialogMode::Open;
    Insert(std::make_unique<TButton>(TRect(w - 14, 3, w - 3, 5), open ? "~O~pen" : "~S~ave", cmOK,
                                     bfDefault));
    Insert(std::make_unique<TButton>(TRect(w - 14, 6, w - 3, 8), "Cancel", cmCancel, bfNormal));
    folderLine_ = Insert(std::make_unique<TFolderLine>(TRect(3, h - 2, w - 3, h - 1), folder_));

    // Read here and not through EnterFolder, which would open a message box while the dialog is
    // still being built; the error waits in pendingError_ for Execute.
    const TFolderListing listing = reader_.List(folder_);
    pendingError_ = listing.Error;
    // Even a folder that cannot be read lists "..", the way out.
    list_->SetEntries(ListedEntries(folder_, listing.Entries, filter_));
    // In either mode a proposed name wins over the filter text.
    name_->SetText(options.Name.empty() ? filter_.Text() : options.Name);
    name_->Select();
}

TFileDialog::~TFileDialog() = default;

std::uint16_t TFileDialog::Execute() {
    if (pendingError_ != 0) {
        // The exchange zeroes the error as it is reported, so running the dialog again does not
        // repeat the message.
        TellError("Cannot read the folder", folder_, std::exchange(pendingError_, 0));
    }
    return TDialog::Execute();
}

void TFileDialog::HandleEvent(TEvent& event) {
    // Taken before TDialog sees it, because cmOK need not end this dialog: entering a folder or
    // changing the filter leaves chosen_ empty and the dialog open. Which line is current decides
    // whether the list entry or the typed name counts.
    if (event.What == evCommand && event.Message.Command == cmOK) {
        if (Current == list_) {
            TakeEntry();
        } else {
            TakeName(name_->Text());
        }
        ClearEvent(event);
        if (!chosen_.empty() && GetState(sfModal)) EndModal(cmOK);
        return;
    }
    TDialog::HandleEvent(event);
    // Tested after the base class had its turn, which may have cleared the event; Message is read
    // only for a broadcast, and one from another view is ignored.
    if (event.What != evBroadcast || event.Message.InfoPtr != list_) return;
    if (event.Message.Command == cmListItemSelected) {
        TakeEntry();
        ClearEvent(event);
        if (!chosen_.empty() && GetState(sfModal)) EndModal(cmOK);
    } else if (event.Message.Command == cmFileFocused && list_->GetState(sfFocused)) {
        ShowFocusedName();
    }
}

// A folder is entered only once it was read: one that cannot be leaves the dialog as it was.
bool TFileDialog::EnterFolder(const std::string& path) {
    TFolderListing listing = reader_.List(path);
    if (listing.Error != 0) {
        TellError("Cannot read the folder", path, listing.Error);
        return false;
    }
    // `path` may be folder_ itself, when TakeName only changes the filter; the assignment then
    // changes nothing and the folder is listed afresh.
    folder_ = path;
    list_->SetEntries(ListedEntries(folder_, std::move(listing.Entries), filter_));
    folderLine_->SetPath(folder_);
    return true;
}

void TFileDialog::TakeName(std::string_view text) {
    if (text.empty()) return;
    if (TFileFilter::IsPattern(text)) {
        const std::size_t slash = text.rfind('/');
        const std::string_view pattern =
            slash == std::string_view::npos ? text : text.substr(slash + 1);
        // EnterFolder lists with filter_, so the new filter has to be in place before the call;
        // the old one is kept to put back if the folder cannot be read.
        const TFileFilter old = filter_;
        filter_ = TFileFilter(pattern);
        const bool entered = slash == std::string_view::npos
                                 ? EnterFolder(folder_)
                                 : EnterFolder(ResolvePath(folder_, text.substr(0, slash + 1)));
        if (!entered) filter_ = old;
        // Shows the filter now in force, which after a failure is the old one.
        name_->SetText(filter_.Text());
        return;
    }
    // A folder typed is entered, and the name line shows the filter again.
    const std::string path = ResolvePath(folder_, text);
    if (reader_.KindOf(path) == TPathKind::Folder) {
        // After a failure the typed text stays, ready to be corrected.
        if (EnterFolder(path)) name_->SetText(filter_.Text());
        return;
    }
    Choose(path);
}

void TFileDialog::TakeEntry() {
    // The entry points into the list's own storage, which EnterFolder replaces, so the path is
    // built and IsFolder read before that call.
    const TFolderEntry* entry = list_->FocusedEntry();
    if (entry == nullptr) return;
    // A name read from the folder is one name, never a path: it is joined as it is.
    const std::string path = ResolvePath(folder_, entry->Name);
    if (entry->IsFolder) {
        EnterFolder(path);
    } else {
        Choose(path);
    }
}

// Sets chosen_ only when the path suits the mode; on every other way out it stays as it was, and
// HandleEvent keeps the dialog open if it is empty.
void TFileDialog::Choose(const std::string& path) {
    // Asked afresh even for an entry of the list, since the file may have gone or changed its kind
    // after the folder was read.
    const TPathKind kind = reader_.KindOf(path);
    const std::string shown = Printable(path);
    switch (kind) {
        case TPathKind::Folder:
            EnterFolder(path);
            return;
        case TPathKind::File:
            // Any answer but Yes, closing the box included, returns with nothing chosen.
            if (mode_ == TFileDialogMode::Save &&
                MessageBox("Replace " + shown + "?", mfWarning | mfYesButton | mfNoButton) !=
                    cmYes) {
                return;
            }
            chosen_ = path;
            return;
        case TPathKind::Missing:
            if (mode_ == TFileDialogMode::Open) {
                Tell("There is no file " + shown + ".");
            } else if (reader_.KindOf(ParentFolder(path)) != TPathKind::Folder) {
                Tell("There is no folder " + Printable(ParentFolder(path)) + ".");
            } else {
                chosen_ = path;
            }
            return;
        case TPathKind::Other:
            Tell(shown + " is not a file.");
            return;
        case TPathKind::Unreadable:
            Tell("Cannot read " + shown + ".");
            return;
    }
}

void TFileDialog::ShowFocusedName() {
    const TFolderEntry* entry = list_->FocusedEntry();
    // A focused folder, ".." included, leaves the name line alone, so a name typed for saving
    // survives a walk through the folders.
    if (entry != nullptr && !entry->IsFolder) name_->SetText(entry->Name);
}

std::optional<std::string> RunFileDialog(const TFileDialogOptions& options,
                                         const TFolderReader* reader) {
    TGroup* owner =
        DeskTop != nullptr ? static_cast<TGroup*>(DeskTop) : static_cast<TGroup*>(Application);
    if (owner == nullptr) return std::nullopt;  // nowhere to show it
    const TPoint area = owner->Size;
    const int w = std::min(TFileDialog::kDefaultWidth, area.x);
    const int h = std::min(TFileDialog::kDefaultHeight, area.y);
    TRect bounds(0, 0, w, h);
    // A 60 by 20 dialog on an 80 by 23 desktop moves to column 10 and row 1. The constructor may
    // still widen it beyond a very small desktop.
    bounds.Move(std::max(0, (area.x - w) / 2), std::max(0, (area.y - h) / 2));
    auto dialog = std::make_unique<TFileDialog>(bounds, options, reader);
    if (owner->ExecView(dialog.get()) != cmOK) return std::nullopt;
    // The path is copied into the result before the dialog, owned here, is destroyed.
    return dialog->Chosen();
}

}  // namespace kalviron
