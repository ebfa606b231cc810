// SPDX-License-Identifier: MIT
#include "kalviron/framework/controls/folder_reader.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>
#include <string_view>

namespace kalviron {

namespace {

struct CloseFolder {
    void operator()(DIR* folder) const { ::closedir(folder); }
};

// The entry's own type where the file system tells it; a link, or a file system that does not
// tell, is looked up (and a link that leads nowhere is no folder).
bool IsFolder(DIR* folder, const dirent& entry) {
    if (entry.d_type == DT_DIR) return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return false;
    struct stat st {};
    return ::fstatat(::dirfd(folder), entry.d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
}

class DiskReader : public TFolderReader {
  public:
    TFolderListing List(const std::string& path) const override {
        TFolderListing listing;
        const std::unique_ptr<DIR, CloseFolder> folder(::opendir(path.c_str()));
        if (!folder) {
            listing.Error = errno;
            return listing;
        }
        for (;;) {
            errno = 0;
            const dirent* entry = ::readdir(folder.get());
            if (entry == nullptr) {
                listing.Error = errno;
                return listing;
            }
            const std::string_view name = entry->d_name;
            if (name == "." || name == "..") continue;
            listing.Entries.push_back({std::string(name), IsFolder(folder.get(), *entry)});
        }
    }

    TPathKind KindOf(const std::string& path) const override {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) {
            return errno == ENOENT || errno == ENOTDIR ? TPathKind::Missing : TPathKind::Unreadable;
        }
        if (S_ISDIR(st.st_mode)) return TPathKind::Folder;
        if (S_ISREG(st.st_mode)) return TPathKind::File;
        return TPathKind::Other;
    }
};

}  // namespace

const TFolderReader& DiskFolderReader() {
    static const DiskReader reader;
    return reader;
}

}  // namespace kalviron
