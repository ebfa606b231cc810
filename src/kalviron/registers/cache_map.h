// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kalviron/registers/kv_regs.h"
#include "kalviron/registers/register_fields.h"

namespace kalviron {

// Which memory the settings keep out of the cache, and why: the rules of NC0, NC1, the four
// regions and KEN, applied to the 4 GB address space.

// A byte address, or one past the last byte of the space (4 GB), hence wider than 32 bits.
using Address = std::uint64_t;

inline constexpr Address kKB = Address{1} << 10;
inline constexpr Address kMB = Address{1} << 20;
inline constexpr Address kGB = Address{1} << 30;
inline constexpr Address kAddressSpaceEnd = 4 * kGB;

// The bytes [start, end).
struct AddressRange {
    Address start = 0;
    Address end = 0;

    constexpr Address Size() const { return end - start; }
    constexpr bool Contains(Address address) const { return address >= start && address < end; }
    friend bool operator==(const AddressRange&, const AddressRange&) = default;
};

// NC0 keeps the first 64 KB after every 1 MB boundary out of the cache; NC1 640 KB to 1 MB.
inline constexpr Address kNC0Length = 64 * kKB;
inline constexpr AddressRange kNC1Range{640 * kKB, 1 * kMB};
// The display memory, which must not be cached.
inline constexpr AddressRange kDisplayMemory{640 * kKB, 768 * kKB};

// What keeps memory out of the cache, in the order they are named: the regions, then the bits.
enum class UncacheCause : std::uint8_t { NCR1, NCR2, NCR3, NCR4, NC0, NC1 };
inline constexpr std::size_t kUncacheCauseCount = 6;

// "NCR1" to "NCR4", "NC0", "NC1".
std::string_view CauseName(UncacheCause cause);

// A set of causes; walked in naming order.
class CauseSet {
  public:
    constexpr CauseSet() = default;
    constexpr void Add(UncacheCause cause) { bits_ |= Bit(cause); }
    constexpr bool Has(UncacheCause cause) const { return (bits_ & Bit(cause)) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr CauseSet& operator|=(CauseSet other) {
        bits_ |= other.bits_;
        return *this;
    }
    std::vector<UncacheCause> List() const;
    // The names joined by ", ": "NCR1, NC1".
    std::string Names() const;
    friend bool operator==(CauseSet, CauseSet) = default;

  private:
    static constexpr std::uint8_t Bit(UncacheCause cause) {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(cause));
    }
    std::uint8_t bits_ = 0;
};

// The bytes a block-size code stands for: 0 for disabled, 4 KB x 2^(code-1), 4 GB for code 15.
constexpr Address BlockSizeBytes(std::uint16_t sizeCode) {
    const unsigned code = sizeCode & 0x0Fu;
    if (code == 0) return 0;
    if (code == 15) return kAddressSpaceEnd;
    return (4 * kKB) << (code - 1);
}
constexpr Address RegionStart(RegionValue region) {
    return Address{region.blockNumber} << 12;
}

// The memory an enabled region covers: [start, start + size), [start, 4 GB) for 4G; none when
// it is disabled, whatever its start.
std::optional<AddressRange> RegionRange(RegionValue region);

// Part of the uncached memory over which the causes stay the same.
struct CauseSpan {
    AddressRange range;
    CauseSet causes;
};

// What becomes of an access to one address.
enum class Verdict {
    Cached,        // KEN clear and nothing uncaches it
    BoardDecides,  // KEN set and nothing uncaches it: the board's KEN input decides
    NotCached,
};

struct Decision {
    Verdict verdict = Verdict::Cached;
    CauseSet causes;       // what uncaches it (NotCached only)
    AddressRange stretch;  // the widest range around the address where the same holds
};

// How much of a range is kept out of the cache.
enum class Coverage { None, Part, All };

class CacheMap {
  public:
    explicit CacheMap(const TKVRegs& regs);

    // KEN: whether the board decides about the memory that nothing here uncaches.
    bool Ken() const { return ken_; }
    // The uncached memory as sorted ranges, those that touch or overlap merged.
    const std::vector<AddressRange>& Uncached() const { return uncached_; }
    // The uncached memory split where its causes change, sorted; neighbours with the same causes
    // are joined.
    const std::vector<CauseSpan>& Spans() const { return spans_; }

    Decision Decide(std::uint32_t address) const;
    Coverage CoverageOf(AddressRange range) const;
    // The uncached bytes within `range`, and what uncaches them.
    Address UncachedBytesIn(AddressRange range) const;
    CauseSet CausesIn(AddressRange range) const;

  private:
    bool ken_ = false;
    std::vector<AddressRange> uncached_;
    std::vector<CauseSpan> spans_;
};

// An address below 4 GB as hex digits, upper case, at least six ("0A0000", "FFF00000").
std::string AddressText(Address address);
// A range as its first and last byte: "0A0000-0BFFFF".
std::string RangeText(AddressRange range);
// A size or a boundary in the largest unit that holds it whole: "0", "64K", "640K", "16M", "4G".
std::string SizeText(Address bytes);

}  // namespace kalviron
