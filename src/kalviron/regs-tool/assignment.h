// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kalviron/registers/kv_regs.h"

namespace kalviron {

// One NAME=VALUE of set, applied to an image. Names are case-insensitive:
//   a bit        NC0 ... SUSPEND, RPL         =0 or =1
//   a region     NCR1 ... NCR4                =START:SIZE (0A0000:128K) or =disabled
//   a register   CCR0 (C0), CCR1 (C1), C5 ... CF   =VALUE or =VALUE:MASK, hex bytes
// Returns the reason when the assignment is refused; the image is then left as it was.
std::optional<std::string> ApplyAssignment(std::string_view assignment, TKVRegs& regs);

}  // namespace kalviron
