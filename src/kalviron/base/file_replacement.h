// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "kalviron/base/end_signals.h"

namespace kalviron {

// A file written whole beside the file it is to become, then renamed over it: a reader sees the
// old file or the new one, never a part, and a failure leaves the old one as it was.
//
// The new file is ".NAME.kalviron-new" in the target's folder, named after the target so that
// nothing else ever needs to be looked for. It is made exclusively (O_EXCL), never through a
// symbolic link (O_NOFOLLOW), and its writer holds an exclusive lock on it from its making to
// its rename. One that a killed writer left is removed by the next writer of the same target,
// and only when it surely is such a leftover: a regular file of the running user with a single
// link whose lock nobody holds (its writer has ended: a live one holds it), looked at and
// removed without following a link. Anything else with that name is left alone, and the write
// fails with EEXIST.
class FileReplacement {
  public:
    enum class Outcome {
        Ok,
        NotRegularFile,  // the target is there and is a folder, FIFO, device or socket
        Busy,            // a leftover's lock was held by another process for the whole wait
        Failed,          // the system's reason in Error()
    };

    FileReplacement() = default;
    ~FileReplacement();  // abandons a replacement that was not committed
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Makes the new file for `target`, taken as named (a symbolic link as its last part would be
    // replaced itself: callers that keep links resolve them first). It gets the permission bits
    // and, where the process may give them, the owner and group of the file it replaces; a new
    // target gets `mode` less the umask.
    Outcome Begin(const std::string& target, mode_t mode);
    int Descriptor() const { return fd_; }
    // Puts the new file under the target's name: over what is there (`replace`), or only where
    // nothing has the name, atomically (Failed with EEXIST otherwise). `sync` flushes the file,
    // and then the folder, to the disk. The new file is gone after a failure.
    Outcome Commit(bool replace, bool sync);
    // Removes the new file.
    void Abandon();
    // The system's error number of the last failure.
    int Error() const { return error_; }

  private:
    Outcome Fail(int error);
    // Makes the new file under `temp` and locks it; -1 with errno set (EEXIST: a name taken).
    int MakeLocked(const std::string& temp, mode_t mode);
    // Removes the leftover at `temp` when it surely is one. Ok: gone; Busy; Failed (EEXIST: not
    // ours, or not a leftover yet).
    Outcome Reclaim(const std::string& temp);

    int fd_ = -1;
    std::string temp_;
    std::string target_;
    std::optional<RemovedAtEndSignal> mark_;
    int error_ = 0;
};

// The name of the new file that replaces `target`, in its folder.
std::string ReplacementNameFor(const std::string& target);

// Why a replacement of `target` failed with EEXIST before it began: what has the new file's
// name is not a leftover that may be removed ("NAME is in the way, ...").
std::string ReplacementInTheWay(const std::string& target);

// The folder part of a path: "." for a bare name, "/" for a name in the root.
std::string FolderOf(const std::string& path);

// Writes `bytes` as the whole file `target`, through a FileReplacement (symbolic links are
// followed, so a link stays a link to the new file; a target that is not a regular file is
// refused and left as it is), flushed to the disk before it takes the name.
struct WholeFileWrite {
    FileReplacement::Outcome outcome = FileReplacement::Outcome::Ok;
    int error = 0;  // the system's error number when Failed
};
WholeFileWrite WriteWholeFile(const std::string& target, std::span<const std::uint8_t> bytes,
                              mode_t mode = 0666);
WholeFileWrite WriteWholeFile(const std::string& target, std::string_view bytes,
                              mode_t mode = 0666);

}  // namespace kalviron
