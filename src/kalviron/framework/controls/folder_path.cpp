// SPDX-License-Identifier: MIT
#include "kalviron/framework/controls/folder_path.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace kalviron {

// Normalises paths by their text alone, without asking the file system about links. ResolvePath
// keeps a stack of names and joins it at the end; the other functions are built on it. Folder
// "/a/b" with name "../c" leaves a, c and gives "/a/c".
std::string ResolvePath(std::string_view folder, std::string_view name) {
    std::vector<std::string_view> names;
    const auto walk = [&](std::string_view path) {
        while (!path.empty()) {
            const std::size_t end = std::min(path.find('/'), path.size());
            const std::string_view part = path.substr(0, end);
            if (part == "..") {
                // A ".." at the root is dropped, so a path cannot climb above "/".
                if (!names.empty()) names.pop_back();
            } else if (!part.empty() && part != ".") {
                names.push_back(part);
            }
            path.remove_prefix(std::min(end + 1, path.size()));
        }
    };
    // An absolute name makes the folder irrelevant.
    if (!name.starts_with('/')) walk(folder);
    walk(name);
    std::string path;
    for (const std::string_view part : names) {
        path += '/';
        path += part;
    }
    return path.empty() ? "/" : path;
}

std::string ParentFolder(std::string_view path) {
    return ResolvePath(path, "..");
}

std::string LastName(std::string_view path) {
    const std::string normal = ResolvePath("/", path);
    // A resolved path starts with '/', so rfind finds one; for the root nothing follows it and the
    // result is empty.
    return normal.substr(normal.rfind('/') + 1);
}

std::string CurrentFolder() {
    // With a null buffer getcwd allocates the result with malloc, hence free as the deleter.
    const std::unique_ptr<char, decltype(&::free)> cwd(::getcwd(nullptr, 0), &::free);
    return cwd ? ResolvePath("/", cwd.get()) : "/";
}

}  // namespace kalviron
