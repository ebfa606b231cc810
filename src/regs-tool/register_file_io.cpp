/*
 * Reads and writes register files through the shared file object F, binding it to a name before
 * each use. After a step on F its outcome is taken with IOResult, and LastError supplies the
 * system's error number for the message. Reading gives registers only after the open, the read and
 * the signature test have all passed.
 */
#include "kalviron/regs-tool/register_file_io.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "kalviron/registers/register_file.h"
#include "kalviron/registers/signature.h"

namespace {

// strerror(0) would read like a success, so an error of 0 gives "failed" instead.
std::string SystemReason(int error) {
    return error != 0 ? std::strerror(error) : "failed";
}

// The mode changes only the wording of the last message: with EACCES, reading "a" gives "a: cannot
// open: " and the system's reason.
std::string OpenFailure(const std::string& name, OpenMode mode, FileResult result, int error) {
    // A folder cannot even be opened for writing.
    if (result == FileResult::NotRegularFile || error == EISDIR) {
        return name + ": not a regular file";
    }
    if (error == ENOENT) return name + ": no such file";
    const char* what =
        mode == OpenMode::Reading ? ": cannot open: " : ": cannot open for reading and writing: ";
    return name + what + SystemReason(error);
}

}  // namespace

std::optional<TKVRegs> ReadRegisterFile(const std::string& name, OpenMode mode,
                                        std::string& error) {
    F.Bind(name);
    if (mode == OpenMode::Reading) {
        F.OpenForReading();
    } else {
        F.OpenExisting();
    }
    if (const FileResult opened = F.IOResult(); opened != FileResult::Ok) {
        error = OpenFailure(name, mode, opened, F.LastError());
        return std::nullopt;
    }
    TKVRegs regs;
    F.ReadRecord(regs);
    // Result and error number are both kept before Close, which has an outcome of its own.
    const FileResult read = F.IOResult();
    const int readError = F.LastError();
    F.Close();
    F.IOResult();  // a file only read from has nothing to lose at its close
    // Tested ahead of the general failure below, which would also match it.
    if (read == FileResult::ShortRecord) {
        error = name + ": too short for a register file (31 bytes)";
        return std::nullopt;
    }
    if (read != FileResult::Ok) {
        error = name + ": read failed: " + SystemReason(readError);
        return std::nullopt;
    }
    // Looked at only once a whole record has been read.
    if (!HasSignature(regs)) {
        error = name + ": no register file signature";
        return std::nullopt;
    }
    return regs;
}

bool NameExists(const std::string& name, Links links) {
    struct stat info {};
    // A failed call counts as false whatever its cause, not only for a missing name.
    return (links == Links::Kept ? ::lstat(name.c_str(), &info) : ::stat(name.c_str(), &info)) == 0;
}

bool WriteRegisterFile(const std::string& name, const TKVRegs& regs, std::string& error) {
    F.Bind(name);
    F.CreateReplacing();
    if (const FileResult created = F.IOResult(); created != FileResult::Ok) {
        error = created == FileResult::NotRegularFile || F.LastError() == EISDIR
                    ? name + ": not a regular file"
                    : name + ": cannot create: " + SystemReason(F.LastError());
        return false;
    }
    F.WriteRecord(regs);
    F.CommitReplace();
    if (F.IOResult() != FileResult::Ok) {
        error = name + ": write failed: " + SystemReason(F.LastError());
        return false;
    }
    return true;
}
