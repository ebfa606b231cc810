// SPDX-License-Identifier: MIT
// Reads arbitrary bytes as a register file with the read the apply mode and the File box's Read
// use: open, read one record, close, then the signature. The file is accepted exactly when it holds
// a whole record; the record is then its first 31 bytes, the signature is recognised exactly
// when its length byte is 10 and the ten characters match, and an accepted record reaches the
// processor as the cache-safe sequence with those bytes. Every region read from it writes back
// to the same two bytes, and its start address text passes the dialog's rules.

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kalviron/platform/recording_processor.h"
#include "kalviron/registers/register_access.h"
#include "kalviron/registers/register_fields.h"
#include "kalviron/registers/register_file_io.h"
#include "kalviron/registers/signature.h"
#include "kalviron/registers/start_address.h"

namespace kalviron {

namespace {

// One file, rewritten in place for each input, in a folder of the run's own: in memory where
// the system has a memory file system, since a disk's truncations would cost most of the run.
class TheFile {
  public:
    TheFile() {
        const char* base = std::getenv("TMPDIR");
        std::string folder = base != nullptr && *base != '\0'  ? base
                             : ::access("/dev/shm", W_OK) == 0 ? "/dev/shm"
                                                               : "/tmp";
        folder += "/kv-fuzz-XXXXXX";
        if (::mkdtemp(folder.data()) == nullptr) std::abort();
        folder_ = folder;
        path_ = folder + "/KALVIRON.REG";
        fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd_ < 0) std::abort();
    }
    ~TheFile() {
        ::close(fd_);
        ::unlink(path_.c_str());
        ::rmdir(folder_.c_str());
    }
    TheFile(const TheFile&) = delete;
    TheFile& operator=(const TheFile&) = delete;

    const std::string& Path() const { return path_; }
    int Fd() const { return fd_; }

  private:
    std::string folder_;
    std::string path_;
    int fd_ = -1;
};

const TheFile& File() {
    static const TheFile file;
    return file;
}

void Put(const std::uint8_t* data, std::size_t size) {
    const int fd = File().Fd();
    if (::ftruncate(fd, 0) != 0) std::abort();
    if (size > 0 && ::pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) std::abort();
}

void CheckRegions(const TKVRegs& regs) {
    for (const KVRegion& region : kKVRegions) {
        const RegionValue value = ReadRegion(regs, region);
        TKVRegs again = regs;
        again.*region.address = 0;
        again.*region.addressAndSize = 0;
        WriteRegion(again, region, value);
        if (again.*region.address != regs.*region.address ||
            again.*region.addressAndSize != regs.*region.addressAndSize) {
            std::abort();
        }
        const std::string text = StartAddressText(value.blockNumber);
        if (CheckStartAddress(text) != StartAddressFault::None) std::abort();
        if (BlockOfAddress(HexDigitsValue(text)) != value.blockNumber) std::abort();
    }
}

void CheckApplied(const TKVRegs& regs) {
    RecordingProcessor cpu;
    SetProcessor(cpu);
    WriteKVRegs(regs);
    ClearProcessor();
    const std::vector<std::string>& lines = cpu.Lines();
    if (lines.size() != 27 || lines.front() != "cli" || lines.back() != "sti") std::abort();
    for (std::size_t i = 0; i < kKVRegisterMap.size(); ++i) {
        char index[16];
        char value[16];
        std::snprintf(index, sizeof index, "out 22 %02x", kKVRegisterMap[i].index);
        std::snprintf(value, sizeof value, "out 23 %02x", regs.*kKVRegisterMap[i].field);
        if (lines[4 + 2 * i] != index || lines[5 + 2 * i] != value) std::abort();
    }
}

}  // namespace

}  // namespace kalviron

using namespace kalviron;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Put(data, size);
    const RegisterFileRead file = ReadRegisterFile(File().Path());
    const TKVRegs& regs = file.regs;
    const bool read = file.opened == FileResult::Ok && file.read == FileResult::Ok &&
                      file.closed == FileResult::Ok;
    if (read != (size >= sizeof(TKVRegs))) std::abort();
    if (!read) return 0;
    if (std::memcmp(&regs, data, sizeof regs) != 0) std::abort();
    const bool signed_ = data[0] == 10 && std::memcmp(data + 1, "\033\033KALVIRON", 10) == 0;
    if (HasSignature(regs) != signed_) std::abort();
    CheckRegions(regs);
    if (signed_) CheckApplied(regs);
    return 0;
}
