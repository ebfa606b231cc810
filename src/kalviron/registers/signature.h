// SPDX-License-Identifier: MIT
#pragma once

#include "kalviron/base/counted_string.h"
#include "kalviron/registers/kv_regs.h"

namespace kalviron {

// The text that marks a register file: ESC ESC "KALVIRON".
inline constexpr String20 SignatureCheck{std::string_view("\033\033KALVIRON")};

// True when the record carries the signature as a counted string: length 10 and the same ten
// characters, case counted. The bytes beyond the length are not looked at.
inline bool HasSignature(const TKVRegs& regs) {
    return regs.Signature == SignatureCheck;
}

}  // namespace kalviron
