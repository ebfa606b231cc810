// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

#include "kalviron/registers/register_file_io.h"

namespace kalviron {

// Register files read and written by the registers layer, with every failure told by its cause.

// The file's first record when it is a register file; otherwise none, with `error` set to
// "NAME: cause" (missing, not a regular file, too short, no signature, or the system's reason).
std::optional<TKVRegs> ReadWithCause(const std::string& name, OpenMode mode, std::string& error);

// Writes `regs` as the configuration dialog's File Write does: one 31-byte record replacing the
// file whole, so a failure leaves the old file as it was; or, as WriteMode::New, only as a new
// file. False with `error` set on failure.
// `held`: the descriptor of a RegisterFileLock on the file.
bool WriteWithCause(const std::string& name, const TKVRegs& regs, WriteMode mode,
                    std::string& error, int held = -1);

// Why a RegisterFileLock on `name` failed.
std::string LockFailure(const std::string& name, const RegisterFileLock& lock);

// The first record of the locked file `name` into `regs` when it is a register file, exactly
// 31 bytes long (a set changes nothing else); false with `error` set otherwise.
bool ReadLocked(const std::string& name, const RegisterFileLock& lock, TKVRegs& regs,
                std::string& error);

// "NAME: exists; --force replaces it".
std::string ExistsError(const std::string& name);

}  // namespace kalviron
