// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace kalviron {

// The processor's privileged operations, and nothing else. The register code reaches the chip
// only through this interface, so a real back end or a stand-in can sit behind it.
class Processor {
  public:
    virtual ~Processor() = default;

    // Byte output to an I/O port (OUT) and byte input from one (IN).
    virtual void OutByte(std::uint8_t port, std::uint8_t value) = 0;
    virtual std::uint8_t InByte(std::uint8_t port) = 0;
    // The control register CR0 (bit 30 CD, bit 29 NW).
    virtual std::uint32_t ReadCR0() = 0;
    virtual void WriteCR0(std::uint32_t value) = 0;
    // INVD: discard the on-chip cache's contents without writing them back.
    virtual void InvalidateCache() = 0;
    // CLI and STI: mask and unmask maskable interrupts.
    virtual void DisableInterrupts() = 0;
    virtual void EnableInterrupts() = 0;

    // Bracket accesses that belong together, such as the ten reads of one register image, so
    // that no other program's access comes between them. The chip itself has no such thing (a
    // real one does nothing here); a back end that programs share holds the others off.
    virtual void BeginExclusive() {}
    virtual void EndExclusive() {}
};

// The chip's two configuration ports: 22h takes a register index, 23h then reaches that register.
inline constexpr std::uint8_t kIndexPort = 0x22;
inline constexpr std::uint8_t kDataPort = 0x23;

inline constexpr std::uint32_t kCR0CacheDisable = 0x40000000;     // CD, bit 30
inline constexpr std::uint32_t kCR0NotWriteThrough = 0x20000000;  // NW, bit 29

}  // namespace kalviron
