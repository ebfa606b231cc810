// SPDX-License-Identifier: MIT
#include "kalviron/framework/help/help_file_search.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

// The installed data folders' parent (share/) as seen from the installed executables' folder.
#ifndef KALVIRON_DATAROOT_FROM_BIN
#define KALVIRON_DATAROOT_FROM_BIN "../share"
#endif

namespace kalviron {

namespace {

bool IsReadableFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), R_OK) == 0;
}

}  // namespace

std::string FindHelpFile(std::string_view name, const HelpFileSearch& search) {
    if (!search.ExplicitFile.empty()) return search.ExplicitFile;
    const std::filesystem::path file(name);
    if (file.has_parent_path() || IsReadableFile(file)) return std::string(name);
    for (const std::filesystem::path& folder : search.Folders) {
        if (IsReadableFile(folder / file)) return (folder / file).string();
    }
    return std::string(name);
}

HelpFileSearch InstalledHelpSearch(std::string_view dataFolder, std::string_view variable) {
    HelpFileSearch search;
    if (!variable.empty()) {
        if (const char* value = std::getenv(std::string(variable).c_str())) {
            search.ExplicitFile = value;
        }
    }
    // The executable as it lies now, so a tree that was moved or unpacked elsewhere still works.
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && self.has_parent_path()) {
        const std::filesystem::path bin = self.parent_path();
        if (!dataFolder.empty()) {
            search.Folders.push_back(
                (bin / KALVIRON_DATAROOT_FROM_BIN / dataFolder).lexically_normal());
        }
        search.Folders.push_back(bin);
    }
    return search;
}

}  // namespace kalviron
