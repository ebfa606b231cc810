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
struct RegisterFileWrite {
    FileResult created = FileResult::Ok;  // the replacement begun
    FileResult written = FileResult::Ok;  // the record written and the replacement committed
    int error = 0;                        // the system's error number of the failure; 0 for none
};
RegisterFileWrite WriteRegisterFile(const std::string& name, const TKVRegs& regs,
                                    WriteMode mode = WriteMode::Replace);

// An exclusive lock (flock) on the file NAME.lock beside the register file (symbolic links
// followed), held for the object's life: a program that reads a file, changes it and writes it
// back holds it throughout, so another's change cannot come between and be lost. The lock file
// stays. Where none can be made (a folder that takes no new file) nothing is held.
class RegisterFileLock {
  public:
    explicit RegisterFileLock(const std::string& name);
    ~RegisterFileLock();
    RegisterFileLock(const RegisterFileLock&) = delete;
    RegisterFileLock& operator=(const RegisterFileLock&) = delete;

    bool Held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

}  // namespace kalviron
