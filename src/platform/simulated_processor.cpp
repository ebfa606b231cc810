/*
 * Carries out port, CR0, cache and interrupt operations on a chip model in memory, and keeps the
 * chip's state between runs in a file. Each operation calls Load, which reads the file the first
 * time only, then works on the chip and reports to Done, which buffers a trace line. Done holds
 * back file work while interrupts are off or an index port write has just been made; otherwise
 * Flush writes the trace and saves a state that differs from the one on disk. File failures are
 * reported on stderr and the simulation goes on in memory.
 */
#include "platform/simulated_processor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "base/full_io.h"

namespace {

bool Set(const char* value) {
    return value != nullptr && *value != '\0';
}

bool WriteAll(int fd, const void* data, std::size_t size) {
    return WriteFully(fd, data, size) == size;
}

bool ReadAll(int fd, void* data, std::size_t size) {
    return ReadFully(fd, data, size) == size;
}

// Makes every missing folder on the way to `path`'s last component.
void MakeFolders(const std::string& path) {
    // The search starts at 1 to skip the root slash: "/a/b/c" makes "/a" and "/a/b". Results of
    // mkdir are ignored, as an existing folder also fails; a real failure shows when the file is
    // created.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        ::mkdir(path.substr(0, slash).c_str(), 0700);
    }
}

}  // namespace

// The first usable setting gives the state path: cpuState, then xdgStateHome if absolute, then
// home. An empty string counts as unset. With none of them the path stays empty and the state
// lives in memory only. Folders are created only for the derived paths, not for one given in
// cpuState.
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

SimulatedProcessor::SimulatedProcessor(SimulatedProcessorFiles files) : files_(std::move(files)) {}

SimulatedProcessor::~SimulatedProcessor() {
    // Writes out what an interrupt-off window or a last index write still held back. Without a
    // Load there is nothing to write.
    if (loaded_) Flush();
    if (traceFd_ >= 0) ::close(traceFd_);
}

const ChipState& SimulatedProcessor::State() {
    Load();
    return chip_.State();
}

void SimulatedProcessor::OutByte(std::uint8_t port, std::uint8_t value) {
    Load();
    chip_.OutByte(port, value);
    Done({ProcessorOperation::Kind::Out, port, value});
}

std::uint8_t SimulatedProcessor::InByte(std::uint8_t port) {
    Load();
    const std::uint8_t value = chip_.InByte(port);
    Done({ProcessorOperation::Kind::In, port, value});
    return value;
}

std::uint32_t SimulatedProcessor::ReadCR0() {
    Load();
    const std::uint32_t value = chip_.ReadCR0();
    Done({ProcessorOperation::Kind::ReadCR0, 0, value});
    return value;
}

void SimulatedProcessor::WriteCR0(std::uint32_t value) {
    Load();
    chip_.WriteCR0(value);
    Done({ProcessorOperation::Kind::WriteCR0, 0, value});
}

void SimulatedProcessor::InvalidateCache() {
    Load();
    chip_.InvalidateCache();
    Done({ProcessorOperation::Kind::Invalidate});
}

void SimulatedProcessor::DisableInterrupts() {
    Load();
    chip_.DisableInterrupts();
    Done({ProcessorOperation::Kind::Disable});
}

void SimulatedProcessor::EnableInterrupts() {
    Load();
    chip_.EnableInterrupts();
    Done({ProcessorOperation::Kind::Enable});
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
    // An index port write is treated as the first half of an access, so no file work comes between
    // it and the next operation.
    if (chip_.State().interruptsEnabled && !opensAccess) Flush();
}

void SimulatedProcessor::Flush() {
    FlushTrace();
    // An empty onDisk_ differs from every state, so after an unusable file even a chip at reset is
    // written.
    if (!files_.statePath.empty() && !files_.stateReadOnly && onDisk_ != chip_.State()) {
        SaveState();
    }
}

void SimulatedProcessor::Load() {
    if (loaded_) return;
    // Set before the reading, so a failed load is neither repeated nor reported twice.
    loaded_ = true;
    onDisk_ = chip_.State();  // a missing file is a chip at reset
    if (files_.statePath.empty()) return;

    // O_NONBLOCK keeps the open from waiting on a FIFO without a writer; the fstat check then
    // refuses anything but a regular file.
    const int fd = ::open(files_.statePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // No file yet is the normal first run and passes silently. onDisk_ keeps the reset state,
        // so no file is made until the chip differs from it.
        if (errno != ENOENT && errno != ENOTDIR) {
            Complain("unusable", std::strerror(errno), true);
            onDisk_.reset();
        }
        return;
    }
    EncodedChipState bytes{};
    struct stat info {};
    std::string_view why = "read failed";
    std::optional<ChipState> state;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        why = "not a regular file";
    } else if (info.st_size != static_cast<off_t>(bytes.size())) {
        why = "wrong size";
    } else if (ReadAll(fd, bytes.data(), bytes.size())) {
        state = DecodeChipState(bytes, &why);
    }
    ::close(fd);
    if (state) {
        chip_.State() = *state;
        onDisk_ = *state;
    } else {
        Complain("unusable", why, true);
        onDisk_.reset();
    }
}

void SimulatedProcessor::FlushTrace() {
    if (pendingLength_ == 0) return;
    if (traceFd_ < 0 && !traceFailed_) {
        traceFd_ = ::open(files_.tracePath.c_str(),
                          O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
        if (traceFd_ < 0) {
            traceFailed_ = true;
            std::fprintf(stderr, "kalviron: cannot open the processor trace %s: %s\n",
                         files_.tracePath.c_str(), std::strerror(errno));
        }
    }
    if (traceFd_ >= 0 && !WriteAll(traceFd_, pending_.data(), pendingLength_)) {
        traceFailed_ = true;
        std::fprintf(stderr, "kalviron: cannot write the processor trace %s: %s\n",
                     files_.tracePath.c_str(), std::strerror(errno));
    }
    // Emptied after a failure too, so the buffer cannot stay full; traceFailed_ stops further
    // lines.
    pendingLength_ = 0;
}

void SimulatedProcessor::SaveState() {
    if (saveFailed_) return;  // said once; the state stays in memory for the rest of the run
    const EncodedChipState bytes = EncodeChipState(chip_.State());
    // The temporary file lies in the same folder, so rename can replace the state file in one step
    // and a failed write leaves the old one whole.
    std::string temporary = files_.statePath + ".XXXXXX";
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0 && errno == ENOENT && files_.createStateFolders) {
        MakeFolders(files_.statePath);
        // The first mkostemp may have overwritten the X's, and it needs them again.
        temporary = files_.statePath + ".XXXXXX";
        fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    }
    if (fd < 0) {
        Complain("cannot be written", std::strerror(errno), false);
        saveFailed_ = true;
        return;
    }
    // No fsync: a state lost with the power is a chip at reset, as on the real one.
    bool ok = WriteAll(fd, bytes.data(), bytes.size());
    // Taken now because close may change errno. A close error counts only when the write
    // succeeded, so the first cause is the one reported.
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temporary.c_str(), files_.statePath.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        Complain("cannot be written", std::strerror(error), false);
        saveFailed_ = true;
        return;
    }
    onDisk_ = chip_.State();
}

void SimulatedProcessor::Complain(std::string_view what, std::string_view reason,
                                  bool startsFromReset) const {
    // A string_view need not end in a null, so the lengths are passed along.
    std::fprintf(stderr, "kalviron: processor state file %s %.*s (%.*s)%s\n",
                 files_.statePath.c_str(), static_cast<int>(what.size()), what.data(),
                 static_cast<int>(reason.size()), reason.data(),
                 startsFromReset ? ", the processor starts from reset" : "");
}
