// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>

namespace kalviron {

// One privileged operation as it was carried out, with the byte or word it moved.
struct ProcessorOperation {
    enum class Kind : std::uint8_t { Out, In, ReadCR0, WriteCR0, Invalidate, Disable, Enable };

    Kind kind = Kind::Out;
    std::uint8_t port = 0;    // Out and In
    std::uint32_t value = 0;  // the byte written or read, or CR0

    friend bool operator==(const ProcessorOperation&, const ProcessorOperation&) = default;
};

// The longest trace line, "cr0 write 40000010", with its line feed.
inline constexpr std::size_t kMaxTraceLineLength = 19;

// Writes the operation's trace line, line feed included, into `out` (at least
// kMaxTraceLineLength bytes) and returns its length. Allocates nothing, so it may run while
// interrupts are masked. The forms: "out 22 c0", "in 23 12", "cr0 read 00000010",
// "cr0 write 40000010", "invd", "cli", "sti".
std::size_t FormatTraceLine(const ProcessorOperation& operation, char* out);

}  // namespace kalviron
