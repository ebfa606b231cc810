// SPDX-License-Identifier: MIT
#pragma once

#include <sys/stat.h>

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "kalviron/platform/chip_state.h"
#include "kalviron/platform/processor.h"
#include "kalviron/platform/processor_operation.h"
#include "kalviron/platform/simulated_chip.h"

namespace kalviron {

// Where the simulated processor keeps its state and writes its trace.
struct SimulatedProcessorFiles {
    std::string statePath;            // empty: the state lives in memory only
    bool createStateFolders = false;  // make missing folders of statePath (the default place)
    std::string tracePath;            // empty: no trace
    bool stateReadOnly = false;       // the state file is only read; no file is made (a dry run)

    // From KALVIRON_CPU_STATE and KALVIRON_CPU_TRACE; without the first, the state file is
    // $XDG_STATE_HOME/kalviron/processor, or ~/.local/state/kalviron/processor. Null or empty
    // values count as unset, and so does a relative XDG_STATE_HOME.
    static SimulatedProcessorFiles From(const char* cpuState, const char* cpuTrace,
                                        const char* xdgStateHome, const char* home);
    static SimulatedProcessorFiles FromEnvironment();
};

// The default build's processor: a SimulatedChip whose state outlives the process in a state
// file, as a real chip keeps its registers until reset, and whose every operation can be traced
// as one line appended to a file.
//
// The state file is read live, as a real chip is: each access (one operation, an index write
// with its data access, a write sequence from `cli` to `sti`, or an exclusive group, which may
// nest) starts by taking an advisory lock, waited for LockWait() (then the access fails): on the
// state file itself while it exists (one replaced while this waited is locked again), on the
// file beside it named like it with ".lock" while it does not; and by reading the state again
// when the file changed since this process last read it (its inode, size or modification time
// differ; the first access reads it in any case). A missing file is a chip at reset. A damaged
// one is reported through the warning handler; a chip that may write takes it as reset and
// replaces it, a read-only one fails its accesses and leaves it. One that exists but cannot be
// read (no permission, no descriptor left) is reported too, and that access saves nothing over
// it. A state path that is there but is no regular file (a folder, FIFO, device or socket) is
// refused, once said, and left exactly as it is: it is never opened, and no lock is made beside
// it. The access ends by writing its trace lines and, only when the state changed, the state,
// by replacing the file atomically; then the lock is released. A symbolic link is followed: the
// file it leads to is replaced, and its lock file lies beside that file.
//
// Between `cli` and `sti`, the lines are kept in a buffer that was reserved beforehand, so that
// window holds no call that can wait or allocate; they go out with the `sti`.
class SimulatedProcessor final : public Processor {
  public:
    // Gets each warning (a damaged or unwritable state file, a trace that cannot be written) as
    // one line of text without the line feed.
    using WarningHandler = std::function<void(std::string_view warning)>;

    explicit SimulatedProcessor(SimulatedProcessorFiles files);
    ~SimulatedProcessor() override;
    SimulatedProcessor(const SimulatedProcessor&) = delete;
    SimulatedProcessor& operator=(const SimulatedProcessor&) = delete;

    void OutByte(std::uint8_t port, std::uint8_t value) override;
    std::uint8_t InByte(std::uint8_t port) override;
    std::uint32_t ReadCR0() override;
    void WriteCR0(std::uint32_t value) override;
    void InvalidateCache() override;
    void DisableInterrupts() override;
    void EnableInterrupts() override;
    // One access from here to EndExclusive, as from cli to sti.
    void BeginExclusive() override;
    void EndExclusive() override;

    // The chip's state as it is now, read again from the state file if that changed.
    const ChipState& State();

    // False once a state could not be saved, or a state file that exists could not be read:
    // the accesses since then live in this process alone, and the next one that reads the file
    // does not see them.
    bool StateKept() const { return !saveFailed_ && !readFailed_; }

    // Where warnings go; an empty handler brings back the default, one line on stderr with
    // the running program's name in front. Returns the handler set before.
    WarningHandler SetWarningHandler(WarningHandler handler);

  private:
    // What tells one state file from another, or a changed one from how it was.
    struct FileStamp {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = -1;
        timespec modified{};
        friend bool operator==(const FileStamp& a, const FileStamp& b) {
            return a.device == b.device && a.inode == b.inode && a.size == b.size &&
                   a.modified.tv_sec == b.modified.tv_sec &&
                   a.modified.tv_nsec == b.modified.tv_nsec;
        }
    };
    static FileStamp StampOf(const struct stat& info);

    void BeginAccess();
    void EndAccess();
    // Locks the state for one access, and reads it when it changed since this process last
    // did: the state file itself while there is one, the lock file beside it while there is
    // none. False when the access must fail (locked for the whole wait, or no regular file).
    bool LockState();
    // The lock file's part: true or false as LockState, none when the state was made meanwhile.
    std::optional<bool> LockMissingState();
    // Takes the exclusive lock on `fd`, which is then the access's; false (said) when another
    // process held it for the whole wait.
    bool Hold(int fd);
    bool Busy();
    void Unlock();
    // False, once said, for a state path that is there and is not a regular file.
    bool PathUsable();
    void Load(int fd, const FileStamp& stamp);
    void Done(const ProcessorOperation& operation);
    void Flush();
    void FlushTrace();
    void SaveState();
    void CannotRead(int error);
    void Complain(std::string_view what, std::string_view reason, bool startsFromReset) const;
    void Warn(const std::string& warning) const;

    SimulatedProcessorFiles files_;
    std::string target_;    // the state file, symbolic links followed once one was met
    std::string lockPath_;  // beside target_
    SimulatedChip chip_;
    bool loaded_ = false;
    bool accessOpen_ = false;
    bool windowOpen_ = false;  // between this process's cli and sti
    int groupDepth_ = 0;       // BeginExclusive calls not yet ended
    bool pathChecked_ = false;
    bool pathUsable_ = true;
    bool lockBusyTold_ = false;
    int lockFd_ = -1;  // the state file, or the lock file beside it, locked for this access
    // The file as last read (a default stamp: missing); no value: to be read again.
    std::optional<FileStamp> seen_;
    std::optional<ChipState> onDisk_;  // no value: the file must be written at the next flush
    std::array<char, 4096> pending_{};
    std::size_t pendingLength_ = 0;
    int traceFd_ = -1;
    bool traceFailed_ = false;
    bool saveFailed_ = false;
    bool readFailed_ = false;  // in this run, once or more
    bool unread_ = false;      // in this access: nothing may be saved over the file
    WarningHandler warn_;
};

}  // namespace kalviron
