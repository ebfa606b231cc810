// SPDX-License-Identifier: MIT
#include "kalviron/registers/register_access.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "kalviron/registers/register_fields.h"

namespace kalviron {

bool BlockRegisterAccesses = false;

namespace {

Processor* installed = nullptr;

Processor& Cpu() {
    if (installed == nullptr) {
        std::fprintf(stderr, "%s: register access with no processor installed\n",
                     program_invocation_short_name);
        std::abort();
    }
    return *installed;
}

constexpr std::uint32_t kCacheOffMask = kCR0CacheDisable;
constexpr std::uint32_t kCacheOnMask = ~(kCR0CacheDisable | kCR0NotWriteThrough);  // 9FFFFFFFh

}  // namespace

void SetProcessor(Processor& processor) {
    installed = &processor;
}
void ClearProcessor() {
    installed = nullptr;
}

void ReadRegister(std::uint8_t RegNum, std::uint8_t& Value) {
    if (BlockRegisterAccesses) {
        Value = 0;
        return;
    }
    Processor& cpu = Cpu();
    cpu.OutByte(kIndexPort, RegNum);
    Value = cpu.InByte(kDataPort);
}

void WriteRegister(std::uint8_t RegNum, std::uint8_t Value) {
    if (BlockRegisterAccesses) return;
    Processor& cpu = Cpu();
    cpu.OutByte(kIndexPort, RegNum);
    cpu.OutByte(kDataPort, Value);
}

void ReadKVRegs(TKVRegs& KVRegs) {
    // One image: a write by another program lands before or after the ten reads, never among
    // them.
    Processor* cpu = BlockRegisterAccesses ? nullptr : &Cpu();
    if (cpu != nullptr) cpu->BeginExclusive();
    for (const KVRegister& reg : kKVRegisterMap) ReadRegister(reg.index, KVRegs.*reg.field);
    if (cpu != nullptr) cpu->EndExclusive();
}

void WriteKVRegs(const TKVRegs& KVRegs) {
    // The caller's record is input only.
    const TKVRegs regs = KVRegs;
    // Between the masking and the unmasking lie only the CR0 updates, INVD and the twenty port
    // writes: nothing that can wait or allocate.
    if (!BlockRegisterAccesses) {
        Processor& cpu = Cpu();
        cpu.DisableInterrupts();
        cpu.WriteCR0(cpu.ReadCR0() | kCacheOffMask);
        cpu.InvalidateCache();
    }
    for (const KVRegister& reg : kKVRegisterMap) WriteRegister(reg.index, regs.*reg.field);
    if (!BlockRegisterAccesses) {
        Processor& cpu = Cpu();
        cpu.WriteCR0(cpu.ReadCR0() & kCacheOnMask);
        cpu.EnableInterrupts();
    }
}

}  // namespace kalviron
