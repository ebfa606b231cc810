// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "kalviron/framework/controls/file_filter.h"
#include "kalviron/framework/controls/folder_reader.h"
#include "kalviron/framework/controls/t_list_viewer.h"

namespace kalviron {

// The entries of a folder as a file dialog lists them: "..", unless `folder` is the root, then
// the folders, then the files that `filter` lets through; folders and files each sorted by name,
// letters of either case together, then byte by byte.
std::vector<TFolderEntry> ListedEntries(const std::string& folder,
                                        std::vector<TFolderEntry> entries,
                                        const TFileFilter& filter);

// A file dialog's list, one entry a row: a folder with a '/' after its name, a name in UTF-8 as
// it is (wide characters and all), any other name escaped as Printable does ("\xNN"), so no byte
// of a name reaches the terminal raw. A name too wide for the list is cut at a whole grapheme.
// Whenever its focus moves it tells its owner with a cmFileFocused broadcast.
class TFileList : public TListViewer {
  public:
    TFileList(const TRect& bounds, TScrollBar* vScrollBar);

    // The entries in the order shown; the first one focused.
    void SetEntries(std::vector<TFolderEntry> entries);
    const std::vector<TFolderEntry>& Entries() const { return entries_; }
    // The focused entry; null in an empty list.
    const TFolderEntry* FocusedEntry() const;

    void Draw() override;
    void FocusItem(int item) override;
    // The entry's name as shown (UTF-8), whatever `maxLen`.
    std::string GetText(int item, int maxLen) override;

  private:
    std::vector<TFolderEntry> entries_;
};

}  // namespace kalviron
