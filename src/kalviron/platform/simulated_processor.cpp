// SPDX-License-Identifier: MIT
#include "kalviron/platform/simulated_processor.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include "kalviron/base/end_signals.h"
#include "kalviron/base/file_lock.h"
#include "kalviron/base/file_replacement.h"
#include "kalviron/base/follow_links.h"
#include "kalviron/base/full_io.h"
#include "kalviron/base/printable.h"

namespace kalviron {

namespace {

bool Set(const char* value) {
    return value != nullptr && *value != '\0';
}

bool WriteAll(int fd, const void* data, std::size_t size) {
    return WriteFully(fd, data, size) == size;
}
// Makes every missing folder on the way to `path`'s last component.
void MakeFolders(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        ::mkdir(path.substr(0, slash).c_str(), 0700);
    }
}

}  // namespace

SimulatedProcessorFiles SimulatedProcessorFiles::From(const char* cpuState, const char* cpuTrace,
                                                      const char* xdgStateHome, const char* home) {
    SimulatedProcessorFiles files;
    if (Set(cpuState)) {
        files.statePath = cpuState;
    } else if (Set(xdgStateHome) && xdgStateHome[0] == '/') {
        files.statePath = std::string(xdgStateHome) + "/kalviron/processor";
        files.createStateFolders = true;
    } else if (Set(home)) {
        files.statePath = std::string(home) + "/.local/state/kalviron/processor";
        files.createStateFolders = true;
    }
    if (Set(cpuTrace)) files.tracePath = cpuTrace;
    return files;
}

SimulatedProcessorFiles SimulatedProcessorFiles::FromEnvironment() {
    return From(std::getenv("KALVIRON_CPU_STATE"), std::getenv("KALVIRON_CPU_TRACE"),
                std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}

SimulatedProcessor::SimulatedProcessor(SimulatedProcessorFiles files)
    : files_(std::move(files)), target_(files_.statePath), lockPath_(target_ + ".lock") {}

SimulatedProcessor::~SimulatedProcessor() {
    if (accessOpen_) EndAccess();
    if (traceFd_ >= 0) ::close(traceFd_);
}

SimulatedProcessor::WarningHandler SimulatedProcessor::SetWarningHandler(WarningHandler handler) {
    return std::exchange(warn_, std::move(handler));
}

const ChipState& SimulatedProcessor::State() {
    if (!accessOpen_) {
        BeginAccess();
        EndAccess();
    }
    return chip_.State();
}

void SimulatedProcessor::OutByte(std::uint8_t port, std::uint8_t value) {
    BeginAccess();
    chip_.OutByte(port, value);
    Done({ProcessorOperation::Kind::Out, port, value});
}

std::uint8_t SimulatedProcessor::InByte(std::uint8_t port) {
    BeginAccess();
    const std::uint8_t value = chip_.InByte(port);
    Done({ProcessorOperation::Kind::In, port, value});
    return value;
}

std::uint32_t SimulatedProcessor::ReadCR0() {
    BeginAccess();
    const std::uint32_t value = chip_.ReadCR0();
    Done({ProcessorOperation::Kind::ReadCR0, 0, value});
    return value;
}

void SimulatedProcessor::WriteCR0(std::uint32_t value) {
    BeginAccess();
    chip_.WriteCR0(value);
    Done({ProcessorOperation::Kind::WriteCR0, 0, value});
}

void SimulatedProcessor::InvalidateCache() {
    BeginAccess();
    chip_.InvalidateCache();
    Done({ProcessorOperation::Kind::Invalidate});
}

void SimulatedProcessor::DisableInterrupts() {
    BeginAccess();  // before the window: the lock and the reading may wait
    windowOpen_ = true;
    chip_.DisableInterrupts();
    Done({ProcessorOperation::Kind::Disable});
}

void SimulatedProcessor::EnableInterrupts() {
    BeginAccess();
    windowOpen_ = false;
    chip_.EnableInterrupts();
    Done({ProcessorOperation::Kind::Enable});
}

void SimulatedProcessor::BeginExclusive() {
    BeginAccess();
    ++groupDepth_;
}

void SimulatedProcessor::EndExclusive() {
    if (groupDepth_ > 0) --groupDepth_;
    if (accessOpen_ && !windowOpen_ && groupDepth_ == 0) EndAccess();
}

void SimulatedProcessor::Done(const ProcessorOperation& operation) {
    if (!files_.tracePath.empty() && !traceFailed_) {
        // Only a window held open far longer than any of ours could fill the buffer; then the
        // lines go out at once rather than being lost.
        if (pending_.size() - pendingLength_ < kMaxTraceLineLength) FlushTrace();
        pendingLength_ += FormatTraceLine(operation, pending_.data() + pendingLength_);
    }
    const bool opensAccess =
        operation.kind == ProcessorOperation::Kind::Out && operation.port == kIndexPort;
    if (!windowOpen_ && groupDepth_ == 0 && !opensAccess) EndAccess();
}

void SimulatedProcessor::BeginAccess() {
    if (accessOpen_) return;
    accessOpen_ = true;
    if (files_.statePath.empty()) {
        loaded_ = true;  // the state lives in memory, and nobody else sees it
        return;
    }
    unread_ = false;
    if (!PathUsable() || !LockState()) {
        // Nothing is read, nothing saved over the file: the access fails.
        readFailed_ = true;
        unread_ = true;
    }
}

bool SimulatedProcessor::PathUsable() {
    if (pathChecked_) return pathUsable_;
    pathChecked_ = true;
    // A folder, FIFO, device or socket (or a link to one) is no state file: it is left exactly
    // as it is, never opened, and no lock is made beside it.
    struct stat info {};
    pathUsable_ = ::stat(files_.statePath.c_str(), &info) != 0 || S_ISREG(info.st_mode);
    if (!pathUsable_) {
        Warn("processor state file " + files_.statePath +
             " is not a regular file; it is left as it is");
    }
    return pathUsable_;
}

void SimulatedProcessor::EndAccess() {
    Flush();
    Unlock();
    accessOpen_ = false;
}

bool SimulatedProcessor::LockState() {
    // O_NOFOLLOW: a symbolic link shows itself here at no extra cost, and is then followed.
    constexpr int kFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW;
    // Each round is one replacement of the state by another process while this one waited.
    for (int round = 0; round < 100; ++round) {
        const int fd = ::open(target_.c_str(), kFlags);
        if (fd < 0 && errno == ELOOP && target_ == files_.statePath) {
            // From now on the file the link leads to is the state file.
            target_ = FollowLinks(files_.statePath);
            lockPath_ = target_ + ".lock";
            continue;
        }
        if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) {
            const std::optional<bool> held = LockMissingState();
            if (held) return *held;
            continue;  // made while this waited
        }
        if (fd < 0) {
            CannotRead(errno);
            return true;
        }
        if (!Hold(fd)) return false;
        struct stat info {};
        if (::fstat(fd, &info) != 0) {
            CannotRead(errno);
            return true;
        }
        if (info.st_nlink == 0) {
            Unlock();  // replaced while this waited: the new file is the one to lock
            continue;
        }
        if (!S_ISREG(info.st_mode)) {
            Unlock();
            pathUsable_ = false;
            Warn("processor state file " + files_.statePath +
                 " is not a regular file; it is left as it is");
            return false;
        }
        const FileStamp stamp = StampOf(info);
        if (!loaded_ || seen_ != stamp) Load(fd, stamp);
        return true;
    }
    return Busy();
}

std::optional<bool> SimulatedProcessor::LockMissingState() {
    // Read-only suffices for flock, and lets a lock file made by another user be shared. A
    // read-only chip makes no file: it reads a missing state as a reset, unguarded.
    // O_NOFOLLOW: a link planted under the lock's name makes nothing where it points.
    const int flags =
        O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | (files_.stateReadOnly ? 0 : O_CREAT);
    int fd = ::open(lockPath_.c_str(), flags, 0600);
    if (fd < 0 && errno == ENOENT && files_.createStateFolders && !files_.stateReadOnly) {
        MakeFolders(target_);
        fd = ::open(lockPath_.c_str(), flags, 0600);
    }
    // Without a lock file (a folder that takes no new file) the access goes on unguarded: no
    // state can be saved there either.
    if (fd >= 0) {
        if (!Hold(fd)) return false;
        struct stat info {};
        if (::stat(target_.c_str(), &info) == 0) {
            Unlock();  // made while this waited: the state itself is the lock now
            return std::nullopt;
        }
    }
    if (!loaded_ || seen_ != FileStamp{}) {
        chip_.State() = ChipState{};  // a missing file is a chip at reset
        onDisk_ = chip_.State();
        seen_ = FileStamp{};
        loaded_ = true;
    }
    return true;
}

bool SimulatedProcessor::Hold(int fd) {
    // Anyone who can open the file can hold its lock: the wait is bounded.
    if (LockFile(fd, LockKind::Exclusive) == LockOutcome::Busy) {
        ::close(fd);
        return Busy();
    }
    lockFd_ = fd;
    return true;
}

bool SimulatedProcessor::Busy() {
    if (!lockBusyTold_) {
        Warn("processor state file " + files_.statePath + " is locked by another process");
    }
    lockBusyTold_ = true;
    return false;
}

void SimulatedProcessor::Unlock() {
    if (lockFd_ < 0) return;
    ::close(lockFd_);  // releases the lock
    lockFd_ = -1;
}

SimulatedProcessor::FileStamp SimulatedProcessor::StampOf(const struct stat& info) {
    return {info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

void SimulatedProcessor::Flush() {
    FlushTrace();
    if (!files_.statePath.empty() && !files_.stateReadOnly && !unread_ &&
        onDisk_ != chip_.State()) {
        SaveState();
    }
}

void SimulatedProcessor::Load(int fd, const FileStamp& stamp) {
    // One byte more than a state file holds: a longer file shows itself, and a regular file
    // gives all it has in one read, so a whole state needs no read of the end.
    std::array<std::uint8_t, kStateFileSize + 1> bytes{};
    std::size_t got = 0;
    int error = 0;
    while (got < kStateFileSize) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? errno : 0;
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    if (error != 0) {
        CannotRead(error);
        return;
    }
    loaded_ = true;
    seen_ = stamp;
    std::string_view why = "wrong size";
    std::optional<ChipState> state;
    if (got == kStateFileSize)
        state = DecodeChipState(std::span(bytes).first(kStateFileSize), &why);
    if (state) {
        chip_.State() = *state;
        onDisk_ = *state;
        return;
    }
    chip_.State() = ChipState{};  // a damaged file is a chip at reset
    if (files_.stateReadOnly) {
        // Only a program that writes the processor may start it from reset over the file.
        Complain("unusable", why, false);
        readFailed_ = true;
        onDisk_ = chip_.State();
    } else {
        Complain("unusable", why, true);
        onDisk_.reset();
    }
}

void SimulatedProcessor::CannotRead(int error) {
    // The file is there but out of reach (no descriptor left, no permission, an I/O error): it
    // may hold any state, so this access fails rather than take it for a reset and save over it.
    // What this process had stays in memory; the next access tries the file again.
    if (!readFailed_) Complain("cannot be read", std::strerror(error), false);
    readFailed_ = true;
    unread_ = true;
    loaded_ = false;
}

void SimulatedProcessor::FlushTrace() {
    if (pendingLength_ == 0) return;
    IgnoreFileSizeSignal();
    if (traceFd_ < 0 && !traceFailed_) {
        traceFd_ = ::open(files_.tracePath.c_str(),
                          O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
        if (traceFd_ < 0) {
            traceFailed_ = true;
            Warn("cannot open the processor trace " + files_.tracePath + ": " +
                 std::strerror(errno));
        }
    }
    if (traceFd_ >= 0 && !WriteAll(traceFd_, pending_.data(), pendingLength_)) {
        traceFailed_ = true;
        Warn("cannot write the processor trace " + files_.tracePath + ": " + std::strerror(errno));
    }
    pendingLength_ = 0;
}

void SimulatedProcessor::SaveState() {
    if (saveFailed_) return;  // said once; the state stays in memory for the rest of the run
    const EncodedChipState bytes = EncodeChipState(chip_.State());
    FileReplacement file;
    FileReplacement::Outcome begun = file.Begin(target_, 0600);
    if (begun == FileReplacement::Outcome::Failed && file.Error() == ENOENT &&
        files_.createStateFolders) {
        MakeFolders(target_);
        begun = file.Begin(target_, 0600);
    }
    int error = file.Error();
    // No fsync: a state lost with the power is a chip at reset, as on the real one.
    const bool ok =
        begun == FileReplacement::Outcome::Ok &&
        WriteFully(file.Descriptor(), bytes.data(), bytes.size(), &error) == bytes.size() &&
        file.Commit(true, false) == FileReplacement::Outcome::Ok;
    if (!ok) {
        if (begun == FileReplacement::Outcome::Ok && error == 0) error = file.Error();
        // EEXIST before the file was begun: the new file's name is taken, not the state's.
        const std::string inTheWay = ReplacementInTheWay(target_);
        Complain("cannot be written",
                 begun == FileReplacement::Outcome::NotRegularFile ? "not a regular file"
                 : begun == FileReplacement::Outcome::Busy         ? "locked by another process"
                 : begun == FileReplacement::Outcome::Failed && error == EEXIST
                     ? std::string_view(inTheWay)
                     : std::string_view(std::strerror(error)),
                 false);
        saveFailed_ = true;
        return;
    }
    onDisk_ = chip_.State();
    seen_.reset();  // the next access reads back what was just written
}

void SimulatedProcessor::Complain(std::string_view what, std::string_view reason,
                                  bool startsFromReset) const {
    std::string warning = "processor state file " + files_.statePath + " ";
    warning += what;
    warning += " (";
    warning += reason;
    warning += ")";
    if (startsFromReset) warning += ", the processor starts from reset";
    Warn(warning);
}

void SimulatedProcessor::Warn(const std::string& warning) const {
    // The file names in it may hold anything; the warning stays one line of text.
    const std::string line = Printable(warning);
    IgnoreFileSizeSignal();  // standard error may be a file
    if (warn_) {
        warn_(line);
    } else {
        std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, line.c_str());
    }
}

}  // namespace kalviron
