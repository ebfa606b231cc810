// SPDX-License-Identifier: MIT
#include "kalviron/platform/chip_state.h"

#include <algorithm>
#include <cstring>

#include "kalviron/base/little_endian.h"

namespace kalviron {

namespace {

// Turns a chip's state into a fixed-size, checksummed byte image and back. Encoding and decoding
// share the offsets below, so a moved field moves for both, and images written before no longer
// decode correctly. Decoding runs all its checks before it fills a state, so the caller gets a
// whole state or none.
constexpr char kMagic[8] = {'K', 'V', 'P', 'R', 'O', 'C', '0', '1'};
constexpr std::size_t kCR0Offset = 8;
constexpr std::size_t kFlagsOffset = 12;
constexpr std::size_t kIndexOffset = 13;
constexpr std::size_t kRegistersOffset = 14;
// The registers end here, 14 + 256 = 270, and the 4 bytes of the hash end at 274, which is
// kStateFileSize.
constexpr std::size_t kHashOffset = 270;

constexpr std::uint8_t kInterruptsEnabled = 0x01;
constexpr std::uint8_t kCacheValid = 0x02;
constexpr std::uint8_t kIndexLatched = 0x04;

std::uint32_t Fnv1a(std::span<const std::uint8_t> bytes) {
    std::uint32_t hash = 2166136261u;
    for (std::uint8_t b : bytes) {
        // FNV-1a mixes the byte in before it multiplies; the other order gives a different hash.
        // The product wraps modulo 2^32, as unsigned arithmetic does.
        hash ^= b;
        hash *= 16777619u;
    }
    return hash;
}

}  // namespace

EncodedChipState EncodeChipState(const ChipState& state) {
    EncodedChipState out{};
    std::memcpy(out.data(), kMagic, sizeof kMagic);
    WriteLittleEndian32(&out[kCR0Offset], state.cr0);
    std::uint8_t flags = 0;
    if (state.interruptsEnabled) flags |= kInterruptsEnabled;
    if (state.cacheValid) flags |= kCacheValid;
    if (state.indexLatched) flags |= kIndexLatched;
    out[kFlagsOffset] = flags;
    // An index left over without a latch is written as 0, since DecodeChipState refuses any other
    // value there.
    out[kIndexOffset] = state.indexLatched ? state.index : 0;
    std::copy(state.registers.begin(), state.registers.end(), &out[kRegistersOffset]);
    // Must come last: the hash covers every byte before it, so a field written later would fail
    // the checksum.
    WriteLittleEndian32(&out[kHashOffset], Fnv1a(std::span(out).first(kHashOffset)));
    return out;
}

std::optional<ChipState> DecodeChipState(std::span<const std::uint8_t> bytes,
                                         std::string_view* why) {
    auto refuse = [why](std::string_view reason) -> std::optional<ChipState> {
        if (why) *why = reason;
        return std::nullopt;
    };
    // Checked first, because the fixed offsets read below are only within bounds at the full size.
    if (bytes.size() != kStateFileSize) return refuse("wrong size");
    if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return refuse("not a state file");
    if (ReadLittleEndian32(&bytes[kHashOffset]) != Fnv1a(bytes.first(kHashOffset))) {
        return refuse("checksum mismatch");
    }
    const std::uint8_t flags = bytes[kFlagsOffset];
    // A flags byte of 08h is refused, and so is an index of 20h with bit 2 clear, even when the
    // hash matches.
    if ((flags & ~(kInterruptsEnabled | kCacheValid | kIndexLatched)) != 0 ||
        (!(flags & kIndexLatched) && bytes[kIndexOffset] != 0)) {
        return refuse("unknown flags");
    }
    ChipState state;
    state.cr0 = ReadLittleEndian32(&bytes[kCR0Offset]);
    state.interruptsEnabled = (flags & kInterruptsEnabled) != 0;
    state.cacheValid = (flags & kCacheValid) != 0;
    state.indexLatched = (flags & kIndexLatched) != 0;
    state.index = bytes[kIndexOffset];
    std::copy_n(&bytes[kRegistersOffset], state.registers.size(), state.registers.begin());
    return state;
}

}  // namespace kalviron
