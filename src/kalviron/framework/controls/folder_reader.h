// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace kalviron {

// One entry of a folder: its name as the file system holds it (any bytes but '/' and 0, not
// necessarily UTF-8) and whether it is a folder (a link to a folder counts as one).
struct TFolderEntry {
    std::string Name;
    bool IsFolder = false;

    bool operator==(const TFolderEntry&) const = default;
};

// A folder's entries (without "." and ".."), in no order, or the error (an errno value) that
// kept it from being read; Error 0 means all of it was read.
struct TFolderListing {
    std::vector<TFolderEntry> Entries;
    int Error = 0;
};

// What a path names, links followed.
enum class TPathKind { Missing, Folder, File, Other, Unreadable };

// What the file dialog reads of the file system, so that tests can give it folders that fail.
class TFolderReader {
  public:
    virtual ~TFolderReader() = default;
    virtual TFolderListing List(const std::string& folder) const = 0;
    // File is a regular file; Other anything else that exists (a device, a socket); Unreadable a
    // path whose folder may not be searched.
    virtual TPathKind KindOf(const std::string& path) const = 0;
};

// The real file system's folders.
const TFolderReader& DiskFolderReader();

}  // namespace kalviron
