// SPDX-License-Identifier: MIT
#include "kalviron/platform/processor_operation.h"

#include <gtest/gtest.h>

#include <string>

namespace kalviron {

namespace {

using Kind = ProcessorOperation::Kind;

// Operations that carry no port or value, such as Invalidate, leave those fields at their
// defaults, and their line must not show them.
struct TraceCase {
    ProcessorOperation operation;
    const char* line;
};

TEST(TraceLine, EveryOperationHasItsFixedWidthLowerCaseForm) {
    const TraceCase cases[] = {
        {{Kind::Out, 0x22, 0xC0}, "out 22 c0\n"},
        {{Kind::Out, 0x23, 0x02}, "out 23 02\n"},
        {{Kind::In, 0x23, 0x12}, "in 23 12\n"},
        {{Kind::In, 0x23, 0x00}, "in 23 00\n"},
        {{Kind::ReadCR0, 0, 0x10}, "cr0 read 00000010\n"},
        {{Kind::WriteCR0, 0, 0x40000010}, "cr0 write 40000010\n"},
        {{Kind::WriteCR0, 0, 0xFFFFFFFF}, "cr0 write ffffffff\n"},
        {{Kind::Invalidate}, "invd\n"},
        {{Kind::Disable}, "cli\n"},
        {{Kind::Enable}, "sti\n"},
    };
    for (const auto& c : cases) {
        // The longest line, a CR0 write, has 19 characters with its newline. The string is built
        // from the returned length, so the text needs no terminating zero, and the spare 8 bytes
        // leave the length check to report a line that is too long.
        char buffer[kMaxTraceLineLength + 8];
        const std::size_t n = FormatTraceLine(c.operation, buffer);
        EXPECT_EQ(std::string(buffer, n), c.line);
        EXPECT_LE(n, kMaxTraceLineLength);
    }
}

}  // namespace

}  // namespace kalviron
