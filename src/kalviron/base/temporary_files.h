// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace kalviron {

// Files written under a temporary name beside the file they are to become, then renamed over it.
//
// Each is named ".kalviron-PID-XXXXXX", with the id of the process that writes it, so whose it is
// shows: the first file a process makes in a folder removes from it those of processes that no
// longer exist (a kill -9 leaves one behind), and nothing else, never a file of a process that
// runs. While one is being written, TERM, HUP and INT remove it before they end the process,
// once ProtectFileWrites ran.

// Creates a new, empty temporary file in the folder of `file` (mode 0600, open for reading and
// writing) and keeps its name for the signals. The descriptor, with `path` set, or -1 with errno
// set.
int CreateTemporaryFileBeside(const std::string& file, std::string& path);

// Renames the temporary file over `target`, or, with `replace` false, only where nothing at all
// has that name (it fails with EEXIST, atomically: two writers cannot both get the name). False
// with errno set; the temporary file is still there then.
bool RenameTemporaryFile(const std::string& path, const std::string& target, bool replace = true);

// Removes the temporary file (its descriptor is the caller's to close).
void RemoveTemporaryFile(const std::string& path);

// Sets the process up for writing files: a write beyond the file-size limit fails with EFBIG
// instead of ending the process with SIGXFSZ, and TERM, HUP and INT remove the temporary file
// being written, then end the process as they would have. Signals ignored before stay ignored.
void ProtectFileWrites();

// What a signal handler that ends the process calls first: removes the temporary files of this
// process. Async-signal-safe.
void RemoveTemporaryFilesNow();

// The names of temporary files: ".kalviron-" digits "-" six letters or digits; the process id,
// or 0 for any other name.
long TemporaryFileOwner(const std::string& name);

}  // namespace kalviron
