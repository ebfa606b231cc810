// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace kalviron {

// Paths as the file dialog keeps them: absolute, every "." and ".." resolved by name (as a
// shell's cd does, so ".." leads back the way a link was entered), no '/' doubled or at the end
// but for the root "/". Names are bytes: nothing here needs them to be UTF-8.

// `name` (absolute, or relative to `folder`) in that form.
std::string ResolvePath(std::string_view folder, std::string_view name);
// The folder a path lies in; the root's is the root.
std::string ParentFolder(std::string_view path);
// The last name of a path ("" for the root).
std::string LastName(std::string_view path);
// The process's current folder in that form; the root when it cannot be told.
std::string CurrentFolder();

}  // namespace kalviron
