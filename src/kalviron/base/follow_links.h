// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace kalviron {

// The file a name finally refers to: symbolic links in its last part are followed (a relative
// link is taken from the folder of the link), so that replacing the result by a rename
// replaces the file and keeps the link. A name that refers to nothing (yet) is returned as it
// is; after a loop of links, the last name reached, which opening then reports.
std::string FollowLinks(std::string path);

}  // namespace kalviron
