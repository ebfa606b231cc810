#pragma once

#include <optional>
#include <string>

#include "kalviron/registers/kv_regs.h"

// Register files read and written through the registers layer's file object, with every failure
// told by its cause.

enum class OpenMode {
    Reading,            // to look at the file
    ReadingAndWriting,  // as the apply mode opens it: a read-only file is refused
};

// The file's first record when it is a register file; otherwise none, with `error` set to
// "NAME: cause" (missing, not a regular file, too short, no signature, or the system's reason).
std::optional<TKVRegs> ReadRegisterFile(const std::string& name, OpenMode mode, std::string& error);

// True when the name is in use: by anything at all with links kept (a dangling symbolic link
// included), by what a symbolic link names with links followed.
enum class Links { Kept, Followed };
bool NameExists(const std::string& name, Links links);

// Writes `regs` as the configuration dialog's File Write does: one 31-byte record replacing the
// file whole, so a failure leaves the old file as it was. False with `error` set on failure.
bool WriteRegisterFile(const std::string& name, const TKVRegs& regs, std::string& error);
