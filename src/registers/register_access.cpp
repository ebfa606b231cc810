/*
 * Reads and writes configuration registers, singly or as a whole set, through an index port and a
 * data port of the installed Processor. Each access selects a register by number and then moves
 * its value. Writing the whole set masks interrupts and turns the cache off around the port
 * writes. While BlockRegisterAccesses is set, the processor is not touched: reads give 0 and
 * writes do nothing.
 */
#include "registers/register_access.h"

#include <cstdio>
#include <cstdlib>

bool BlockRegisterAccesses = false;

namespace {

// Not owned: the processor must stay alive until it is replaced or cleared.
Processor* installed = nullptr;

Processor& Cpu() {
    if (installed == nullptr) {
        std::fputs("kalviron: register access with no processor installed\n", stderr);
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
    // The index must go out first, as it decides which register the data port reaches.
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
    ReadRegister(0xC0, KVRegs.CCR0);
    ReadRegister(0xC1, KVRegs.CCR1);
    ReadRegister(0xC5, KVRegs.C5);
    ReadRegister(0xC6, KVRegs.C6);
    ReadRegister(0xC8, KVRegs.C8);
    ReadRegister(0xC9, KVRegs.C9);
    ReadRegister(0xCB, KVRegs.CB);
    ReadRegister(0xCC, KVRegs.CC);
    ReadRegister(0xCE, KVRegs.CE);
    ReadRegister(0xCF, KVRegs.CF);
}

void WriteKVRegs(const TKVRegs& KVRegs) {
    // The caller's record is input only.
    const TKVRegs regs = KVRegs;
    // Between the masking and the unmasking lie only the CR0 updates, INVD and the twenty port
    // writes: nothing that can wait or allocate.
    if (!BlockRegisterAccesses) {
        Processor& cpu = Cpu();
        // Interrupts go first, so that no handler can come between an index write and its data.
        // The cache is turned off before it is emptied, or it could fill again while the registers
        // change.
        cpu.DisableInterrupts();
        cpu.WriteCR0(cpu.ReadCR0() | kCacheOffMask);
        cpu.InvalidateCache();
    }
    WriteRegister(0xC0, regs.CCR0);
    WriteRegister(0xC1, regs.CCR1);
    WriteRegister(0xC5, regs.C5);
    WriteRegister(0xC6, regs.C6);
    WriteRegister(0xC8, regs.C8);
    WriteRegister(0xC9, regs.C9);
    WriteRegister(0xCB, regs.CB);
    WriteRegister(0xCC, regs.CC);
    WriteRegister(0xCE, regs.CE);
    WriteRegister(0xCF, regs.CF);
    if (!BlockRegisterAccesses) {
        Processor& cpu = Cpu();
        // CR0 is read afresh and both bits are cleared, so the cache ends up on even if it was off
        // before the call.
        cpu.WriteCR0(cpu.ReadCR0() & kCacheOnMask);
        cpu.EnableInterrupts();
    }
}
