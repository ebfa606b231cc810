// SPDX-License-Identifier: MIT
// The register image as two programs share it through the simulated chip's state file: one
// applies images while the other reads them.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>

#include "kalviron/platform/simulated_processor.h"
#include "kalviron/registers/register_access.h"
#include "kalviron/registers/register_fields.h"
#include "support/temp_folder.h"

namespace kalviron {

namespace {

using Bytes = std::array<std::uint8_t, 10>;

// Every register differs between the two, so a read that mixes them shows in any field.
constexpr Bytes kA = {0x01, 0x01, 0x0A, 0x06, 0x0B, 0x03, 0x0C, 0x04, 0x0D, 0x05};
constexpr Bytes kB = {0xF0, 0x00, 0x50, 0xF9, 0x60, 0xE8, 0x70, 0xD7, 0x80, 0xC6};

TKVRegs ImageOf(const Bytes& bytes) {
    TKVRegs regs;
    for (std::size_t i = 0; i < bytes.size(); ++i) regs.*kKVRegisterMap[i].field = bytes[i];
    return regs;
}

Bytes BytesOf(const TKVRegs& regs) {
    Bytes bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = regs.*kKVRegisterMap[i].field;
    return bytes;
}

// A reader and a writer in two processes: every image read is one the writer wrote whole.
TEST(RegisterImageSharingTest, AReadIsOneImageWhileAnotherProcessWrites) {
    constexpr int kWrites = 400;
    TempFolder folder;
    const SimulatedProcessorFiles files{folder / "processor", false, ""};
    {
        SimulatedProcessor cpu(files);
        SetProcessor(cpu);
        WriteKVRegs(ImageOf(kA));
        ClearProcessor();
    }
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        {
            SimulatedProcessor cpu(files);
            SetProcessor(cpu);
            for (int i = 0; i < kWrites; ++i) {
                WriteKVRegs(ImageOf(i % 2 == 0 ? kB : kA));
                // A breath between writes: the lock is not handed over in turn, so a writer
                // that takes it again at once would keep the reader out until it is done.
                ::usleep(100);
            }
            ClearProcessor();
        }
        ::_exit(0);
    }
    SimulatedProcessor cpu(files);
    SetProcessor(cpu);
    int reads = 0, torn = 0, sawA = 0, sawB = 0;
    int status = 0;
    while (::waitpid(writer, &status, WNOHANG) == 0) {
        TKVRegs regs;
        ReadKVRegs(regs);
        const Bytes bytes = BytesOf(regs);
        ++reads;
        sawA += bytes == kA;
        sawB += bytes == kB;
        torn += bytes != kA && bytes != kB;
    }
    ClearProcessor();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    // The two really ran side by side.
    EXPECT_GT(sawA, 0);
    EXPECT_GT(sawB, 0);
}

}  // namespace

}  // namespace kalviron
