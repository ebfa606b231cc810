// SPDX-License-Identifier: MIT
#include "kalviron/regs-tool/file_causes.h"

#include <cerrno>
#include <cstring>

#include "kalviron/base/file_replacement.h"
#include "kalviron/base/follow_links.h"
#include "kalviron/registers/signature.h"

namespace kalviron {

namespace {

// Reads and writes register files through the registers layer and turns their failures into
// one-line messages that start with the file's name. The reading and writing functions test the
// opening or creating step before the transfer of data, so the message tells the earliest step
// that failed. On failure they fill in the caller's error string and return nothing or false; on
// success that string is left as it was. A set on a file holds a RegisterFileLock throughout,
// reads through it with ReadLocked and passes its descriptor to WriteWithCause.
std::string SystemReason(int error) {
    // The system's own words for this one do not say what the limit is.
    if (error == ENAMETOOLONG) {
        return "name too long (a path takes at most 4095 bytes, and each of its parts 255)";
    }
    // With an error of 0 there is no system reason to give, and strerror(0) would put a text for
    // success into a failure message.
    return error != 0 ? std::strerror(error) : "failed";
}

std::string LockedError(const std::string& name) {
    return name + " is locked by another process";
}

std::string OpenFailure(const std::string& name, OpenMode mode, FileResult result, int error) {
    // A folder cannot even be opened for writing; a socket, or a device with nothing behind
    // it, cannot be opened at all.
    if (result == FileResult::NotRegularFile || error == EISDIR || error == ENXIO) {
        return name + ": not a regular file";
    }
    if (error == ENOENT) return name + ": no such file";
    const char* what =
        mode == OpenMode::Reading ? ": cannot open: " : ": cannot open for reading and writing: ";
    return name + what + SystemReason(error);
}

}  // namespace

std::optional<TKVRegs> ReadWithCause(const std::string& name, OpenMode mode, std::string& error) {
    // A file only read from has nothing to lose at its close.
    const RegisterFileRead file = ReadRegisterFile(name, mode);
    if (file.opened == FileResult::Locked) {
        error = LockedError(name);
        return std::nullopt;
    }
    if (file.opened != FileResult::Ok) {
        error = OpenFailure(name, mode, file.opened, file.error);
        return std::nullopt;
    }
    // Tested ahead of the general read failure below, which would otherwise take this result too
    // and report a system reason in place of the size.
    if (file.read == FileResult::ShortRecord) {
        error = name + ": too short for a register file (31 bytes)";
        return std::nullopt;
    }
    if (file.read != FileResult::Ok) {
        error = name + ": read failed: " + SystemReason(file.error);
        return std::nullopt;
    }
    if (!HasSignature(file.regs)) {
        error = name + ": no register file signature";
        return std::nullopt;
    }
    return file.regs;
}

// SetFileOnce compares a failed write's error with this exact text to learn that a file appeared
// meanwhile and the set must start again, so WriteWithCause must keep using this function for that
// case.
std::string ExistsError(const std::string& name) {
    return name + ": exists; --force replaces it";
}

bool WriteWithCause(const std::string& name, const TKVRegs& regs, WriteMode mode,
                    std::string& error, int held) {
    const RegisterFileWrite file = WriteRegisterFile(name, regs, mode, held);
    if (file.created == FileResult::Locked) {
        error = LockedError(name);
        return false;
    }
    // Either step can find the name taken. This comes before the general tests below, which would
    // word it as a failed creation or write.
    if (file.created == FileResult::Exists || file.written == FileResult::Exists) {
        error = ExistsError(name);
        return false;
    }
    if (file.created != FileResult::Ok && file.error == EEXIST) {
        // The name taken is the new file's, not the one asked for: say which.
        error = name + ": cannot write: " + ReplacementInTheWay(FollowLinks(name));
        return false;
    }
    if (file.created != FileResult::Ok) {
        error = file.created == FileResult::NotRegularFile || file.error == EISDIR
                    ? name + ": not a regular file"
                    : name + ": cannot create: " + SystemReason(file.error);
        return false;
    }
    if (file.written != FileResult::Ok) {
        error = name + ": write failed: " + SystemReason(file.error);
        return false;
    }
    return true;
}

std::string LockFailure(const std::string& name, const RegisterFileLock& lock) {
    switch (lock.failure()) {
        case FileResult::NotRegularFile:
            return name + ": not a regular file";
        case FileResult::Locked:
            return LockedError(name);
        default:
            break;
    }
    return name + ": cannot open for reading and writing: " + SystemReason(lock.error());
}

bool ReadLocked(const std::string& name, const RegisterFileLock& lock, TKVRegs& regs,
                std::string& error) {
    // The size must match exactly, not just suffice: the write that follows replaces the whole
    // file with one record, so a 40-byte file would lose its last 9 bytes.
    if (lock.Size() != static_cast<long long>(sizeof(TKVRegs))) {
        error = name + " is not a register file (" + std::to_string(lock.Size()) + " bytes)";
        return false;
    }
    // Read into a local, so that regs keeps the caller's values when the read or the signature
    // test fails.
    TKVRegs record;
    if (const FileResult read = lock.ReadRecord(record); read != FileResult::Ok) {
        error = name + ": read failed: " + SystemReason(errno);
        return false;
    }
    if (!HasSignature(record)) {
        error = name + ": no register file signature";
        return false;
    }
    regs = record;
    return true;
}

}  // namespace kalviron
