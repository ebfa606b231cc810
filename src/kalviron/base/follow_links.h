// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace kalviron {

// The file a name finally refers to: symbolic links in its last part are followed (a relative
// link is taken from the folder of the link), so that replacing the result by a rename
// replaces the file and keeps the link. A name that refers to nothing (yet) is returned as it
// is; after a loop of links, the last name reached, which opening then reports; at a link
// that MayFollowLink refuses, that link.
std::string FollowLinks(std::string path);

// Whether the symbolic link `link` may be followed, by the rule the system keeps for links in
// shared folders: one in a sticky folder that everyone may write (/tmp) is followed only when
// it is the running user's or the folder owner's, so that no other user's link there can send
// a write, root's above all, to a file of its choosing.
bool MayFollowLink(const std::string& link);

}  // namespace kalviron
