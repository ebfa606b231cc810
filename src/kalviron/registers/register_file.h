// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

#include "kalviron/base/file_lock.h"
#include "kalviron/base/file_replacement.h"
#include "kalviron/registers/kv_regs.h"

namespace kalviron {

// The outcome of a register-file operation.
enum class FileResult {
    Ok,
    CannotOpen,      // missing, no access, or any other failure of the open
    NotRegularFile,  // a directory, FIFO, terminal or other device
    CannotCreate,
    NotOpen,      // read, write or close with no file open
    ShortRecord,  // the file ended before a whole record
    ReadFailed,
    WriteFailed,
    CloseFailed,
    Exists,  // a new file was to be made, and something has the name
    Locked,  // another process held the file's lock for the whole wait
};

// A file of 31-byte TKVRegs records, in the manner of a typed file of the disk operating system:
// bind a name, open or create, read or write one record, close, then ask for the result code.
//
// The result code keeps the first failure since it was last asked for, so a sequence of
// operations can be tested once at its end; an operation after a failure still runs (a read or
// write with no file open fails with NotOpen) and Close always releases the file.
class RegisterFile {
  public:
    RegisterFile() = default;
    ~RegisterFile();
    RegisterFile(const RegisterFile&) = delete;
    RegisterFile& operator=(const RegisterFile&) = delete;

    // The name is passed to the system as it is: no extension, relative to the current folder.
    void Bind(std::string name);
    const std::string& Name() const { return name_; }

    // Opens an existing file for reading and writing. Anything but a regular file counts as a
    // file that cannot be opened; the open never blocks, whatever the name refers to. The file
    // is read under a shared lock (waited for a bounded time, then Locked), so a writer that
    // writes it in place is never seen half done.
    void OpenExisting();
    // The same for reading only, for a program that only looks at the file.
    void OpenForReading();
    // Creates the file, or truncates an existing one (mode 0666 less the umask).
    void Create();
    // Starts replacing the file whole: the records written next go to a new temporary file in
    // the folder of the file, and only CommitReplace puts them under the name. It fails as
    // Create would (CannotCreate, or NotRegularFile) where the file exists but may not be written
    // or is not a regular file, and also where the folder takes no new file. A symbolic link is
    // followed: the file it names is the one replaced. The new file gets the permission bits of
    // the one it replaces (0666 less the umask when there is none).
    //
    // Only where the folder takes no new file (no write permission, or immutable) but the file
    // exists and may be written, the file is written in place instead, under its exclusive lock:
    // the record at offset 0, then the file cut to it (a longer file), so a reader, who takes the
    // shared lock, sees the old content or the new. A failed write then leaves it damaged.
    // `held` is a descriptor of the file open for writing whose exclusive lock the caller
    // already holds: that one is written in place then (it stays the caller's).
    void CreateReplacing(int held = -1);
    // Starts making a new file, as CreateReplacing does, where nothing has the name (a dangling
    // symbolic link counts; it is not followed): it fails with Exists otherwise. CommitReplace
    // then puts the file under the name only where nothing took it meanwhile, and fails with
    // Exists, leaving what is there alone, where something did: of two that make the same new
    // file at once, one fails.
    void CreateNew();
    // Flushes what was written since CreateReplacing (or CreateNew) to the disk and renames it
    // over the name.
    // When anything failed on the way (a full disk, an I/O error), the temporary file is removed
    // and the old file is left exactly as it was. The file is closed in every case. After a
    // write in place it flushes and closes the file.
    void CommitReplace();
    // Reads one whole record; short reads and interruptions are retried until the file ends.
    void ReadRecord(TKVRegs& record);
    void WriteRecord(const TKVRegs& record);
    // Closes the file; a replacement not committed is abandoned (the old file stays).
    void Close();
    bool IsOpen() const { return fd_ >= 0; }

    // The first failure since the last call (Ok when there was none), and resets it to Ok.
    FileResult IOResult();
    // The system's error number of the last failure, for diagnostics; 0 for none.
    int LastError() const { return lastError_; }

  private:
    void Fail(FileResult result, int error);
    // Opens with the given flags and keeps the descriptor only if it is a regular file, locked
    // as `lock` says.
    bool OpenRegular(int flags, FileResult failure, std::optional<LockKind> lock);
    // CreateReplacing, or with `replace` false CreateNew.
    void StartWrite(bool replace, int held);
    // The fallback of a folder that takes no new file.
    void StartInPlace(const std::string& target, int held);
    void CommitInPlace();
    // True when a file is open; otherwise fails with NotOpen.
    bool CheckOpen();
    // Closes the descriptor, which is gone afterwards whatever the system answers.
    void CloseDescriptor();

    std::string name_;
    int fd_ = -1;
    std::optional<FileReplacement> replacement_;  // between CreateReplacing and CommitReplace
    bool replace_ = true;                         // CreateReplacing, not CreateNew
    bool replaceFailed_ = false;  // a failure since CreateReplacing: it is never committed
    bool inPlace_ = false;        // CreateReplacing fell back to writing the file itself
    bool heldByCaller_ = false;   // fd_ is the caller's descriptor: not closed here
    FileResult result_ = FileResult::Ok;
    int lastError_ = 0;
};

// The one register-file object; every register-file access uses it, one at a time.
extern RegisterFile F;

}  // namespace kalviron
