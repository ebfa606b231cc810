// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "kalviron/registers/kv_regs.h"
#include "kalviron/registers/register_file.h"

namespace kalviron {

// One read and one write of a register file, through F, for every program that keeps registers
// in files. Each gives back the result code of each step; what a failure means to the user (a
// message box, the error line, a cause) is the caller's to say.

enum class OpenMode {
    Reading,            // to look at the file
    ReadingAndWriting,  // the open of every existing register file in kalviron: a read-only file
                        // is refused
};

// The first record of a register file: open, read one record and close, each run whatever came
// before (a failed open makes the read and the close fail with NotOpen).
struct RegisterFileRead {
    FileResult opened = FileResult::Ok;
    FileResult read = FileResult::Ok;
    FileResult closed = FileResult::Ok;
    int error = 0;  // the system's error number of the first failure; 0 for none
    TKVRegs regs;   // the record, when it was read whole
};
RegisterFileRead ReadRegisterFile(const std::string& name,
                                  OpenMode mode = OpenMode::ReadingAndWriting);

// When a name counts as taken.
enum class Existence {
    Openable,       // it opens as an existing register file, for reading and writing
    AnyEntry,       // anything at all has the name, a dangling symbolic link included
    LinksFollowed,  // what the name leads to, symbolic links followed, exists
};
bool RegisterFileExists(const std::string& name, Existence sense);

// How a write treats a file that is there.
enum class WriteMode {
    Replace,  // replaced whole, symbolic links followed
    New,      // the write fails (written: Exists) where anything has the name, however late
};

// Replaces the file whole with one 31-byte record, so a failure leaves the old file as it was.
// `held`: the descriptor of a RegisterFileLock on the file, which a write in place then uses.
struct RegisterFileWrite {
    FileResult created = FileResult::Ok;  // the replacement begun
    FileResult written = FileResult::Ok;  // the record written and the replacement committed
    int error = 0;                        // the system's error number of the failure; 0 for none
};
RegisterFileWrite WriteRegisterFile(const std::string& name, const TKVRegs& regs,
                                    WriteMode mode = WriteMode::Replace, int held = -1);

// An exclusive lock (flock) on the register file itself, held for the object's life: a program
// that reads a file, changes it and writes it back holds it throughout, so another's change
// cannot come between and be lost, and nothing is made beside the file. The file is opened for
// reading and writing (one that may not be written is refused, as its replacement would be),
// locked, and kept only when its name still names the file locked: one replaced while this
// waited is opened and locked again. A lock held by another process is waited for LockWait().
// A missing file holds no lock; its first writer makes it only where nothing has the name.
class RegisterFileLock {
  public:
    enum class State {
        Held,
        Missing,
        Failed,  // failure() says why: NotRegularFile, Locked or CannotOpen (error())
    };
    explicit RegisterFileLock(const std::string& name);
    ~RegisterFileLock();
    RegisterFileLock(const RegisterFileLock&) = delete;
    RegisterFileLock& operator=(const RegisterFileLock&) = delete;

    State state() const { return state_; }
    FileResult failure() const { return failure_; }
    int error() const { return error_; }
    int Descriptor() const { return fd_; }
    // The size of the locked file, in bytes.
    long long Size() const { return size_; }
    // Its first record; ShortRecord or ReadFailed when it cannot be read whole.
    FileResult ReadRecord(TKVRegs& regs) const;

  private:
    State state_ = State::Failed;
    FileResult failure_ = FileResult::Ok;
    int error_ = 0;
    int fd_ = -1;
    long long size_ = 0;
};

}  // namespace kalviron
