// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "kalviron/platform/recording_processor.h"
#include "kalviron/regs-tool/regs_tool.h"
#include "support/register_file_cases.h"
#include "support/temp_folder.h"

namespace kalviron {

// The ten register bytes in map order: C0h, C1h, C5h, C6h, C8h, C9h, CBh, CCh, CEh, CFh.
using RegisterBytes = std::array<std::uint8_t, 10>;
inline constexpr std::array<std::uint8_t, 10> kMapIndexes = {0xC0, 0xC1, 0xC5, 0xC6, 0xC8,
                                                             0xC9, 0xCB, 0xCC, 0xCE, 0xCF};

// The chip is a recording one in memory; a dry run starts from its state.
class FakeProcessorAccess final : public ProcessorAccess {
  public:
    Processor& Live() override { return cpu; }
    Processor& Reader() override { return cpu; }
    ChipState StateNow() override { return cpu.State(); }
    bool Kept() override { return kept; }

    RecordingProcessor cpu;
    bool kept = true;  // false: as a chip whose state could not be saved
};

struct ToolRun {
    int code;
    std::string out;
    std::string err;
};

inline std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class RegsToolTest : public ::testing::Test {
  protected:
    ToolRun Run(const std::vector<std::string>& args) {
        ToolOutput output;
        output.look = [this] { return look; };
        const int code = RunRegsTool(args, access, output);
        return {code, output.out, output.err};
    }
    std::string Path(const std::string& name) const { return folder / name; }
    std::string MakeFile(const std::string& name, const RegisterBytes& bytes) const {
        WriteFile(Path(name), Record(10, "\033\033KALVIRON", bytes));
        return Path(name);
    }
    void SetChipRegisters(const RegisterBytes& bytes) {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            access.cpu.State().registers[kMapIndexes[i]] = bytes[i];
        }
    }
    RegisterBytes ChipRegisters() {
        RegisterBytes bytes{};
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            bytes[i] = access.cpu.State().registers[kMapIndexes[i]];
        }
        return bytes;
    }

    FakeProcessorAccess access;
    TempFolder folder;
    OutputLook look;  // what standard output shows: ASCII without colour unless a test says
};

}  // namespace kalviron
