// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "kalviron/platform/processor.h"
#include "kalviron/registers/kv_regs.h"

namespace kalviron {

// Set once at start-up for "-x": then no register access touches the processor, and every
// register reads as 0. Read afresh by every access.
extern bool BlockRegisterAccesses;

// The processor that every access reaches. The program installs its own at start-up; tests
// install theirs. An access with none installed is a program fault and aborts.
void SetProcessor(Processor& processor);
void ClearProcessor();

// One configuration register: the index to port 22h, then the data byte through port 23h.
void ReadRegister(std::uint8_t RegNum, std::uint8_t& Value);
void WriteRegister(std::uint8_t RegNum, std::uint8_t Value);

// The ten registers C0h, C1h, C5h, C6h, C8h, C9h, CBh, CCh, CEh, CFh, in that order, as one
// exclusive group of accesses. The signature is neither read nor written.
void ReadKVRegs(TKVRegs& KVRegs);
// Writes the ten registers with interrupts masked and the cache disabled and invalidated, then
// leaves the cache enabled (CD and NW clear) and interrupts enabled, whatever they were before.
void WriteKVRegs(const TKVRegs& KVRegs);

}  // namespace kalviron
