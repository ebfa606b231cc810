// SPDX-License-Identifier: MIT
#include "kalviron/shell/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kalviron/platform/recording_processor.h"
#include "kalviron/registers/register_access.h"
#include "support/register_file_cases.h"
#include "support/temp_folder.h"

namespace kalviron {

namespace {

using Strings = std::vector<std::string>;

// Puts a program name in front, as main receives it, and expects it to be left out of the result.
// The pointers borrow from args, which outlives the call.
Strings Split(const Strings& args) {
    std::vector<const char*> argv{"kalviron"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    return SplitParameters(static_cast<int>(argv.size()), argv.data());
}

TEST(SplitParameters, EveryCodeUpTo20hSeparatesAndEmptyPiecesAreNone) {
    struct Case {
        Strings args;
        Strings parameters;
    };
    // The literal with \x01 and \x1f is split because a hex escape takes every hex digit that
    // follows: "\x01b" in one piece would be the single byte 1Bh.
    const Case cases[] = {
        {{}, {}},
        {{"KALVIRON.REG"}, {"KALVIRON.REG"}},
        {{"-x"}, {"-x"}},
        {{"-x a"}, {"-x", "a"}},  // one argument, two parameters
        {{"a", "b"}, {"a", "b"}},
        {{""}, {}},
        {{"", "  ", "\t"}, {}},
        {{" a ", ""}, {"a"}},
        {{"a\tb\nc\rd"}, {"a", "b", "c", "d"}},
        {{"a\x01"
          "b\x1f"
          "c"},
         {"a", "b", "c"}},
        {{"a!b"}, {"a!b"}},                                          // 21h is part of a parameter
        {{"caf\xe9.reg", "\x80\xff"}, {"caf\xe9.reg", "\x80\xff"}},  // high bytes are characters
        {{"\"two words\""}, {"\"two", "words\""}},                   // no quoting
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Split(c.args), c.parameters) << ::testing::PrintToString(c.args);
    }
}

class CommandLineStepTest : public ::testing::Test {
  protected:
    void SetUp() override { SetProcessor(cpu); }
    // Runs before cpu is destroyed, so the global processor is not left pointing at a dead member.
    void TearDown() override {
        ClearProcessor();
        BlockRegisterAccesses = false;
    }
    RecordingProcessor cpu;
};

TEST_F(CommandLineStepTest, OnlyALoneLowerCaseDashXBlocksAndOnlyALoneOtherParameterApplies) {
    struct Case {
        Strings parameters;
        bool blocked;
        bool applied;
    };
    const Case cases[] = {
        {{}, false, false},
        {{"-x"}, true, false},
        {{"-X"}, false, true},
        {{"-x", "-x"}, false, false},
        {{"-x", "KALVIRON.REG"}, false, false},
        {{"a", "b", "c"}, false, false},
        {{"/no/such/file"}, false, true},
    };
    for (const auto& c : cases) {
        // Starting from true shows that the step also clears the flag: with no parameters it has
        // to come back false.
        BlockRegisterAccesses = true;  // the step decides afresh
        ::testing::internal::CaptureStdout();
        const bool applied = RunCommandLineStep(c.parameters);
        const std::string out = ::testing::internal::GetCapturedStdout();
        const std::string what = ::testing::PrintToString(c.parameters);
        EXPECT_EQ(BlockRegisterAccesses, c.blocked) << what;
        EXPECT_EQ(applied, c.applied) << what;
        // The result is true even though the file cannot be read: it says that a lone parameter
        // was taken as a file name, not that registers were written. The index is evaluated only
        // for such rows, so the empty list is not read.
        EXPECT_EQ(out, c.applied ? "\aError reading file: " + c.parameters[0] + "\r\n" : "")
            << what;
        EXPECT_TRUE(cpu.Lines().empty()) << what;
    }
}

TEST_F(CommandLineStepTest, AGoodFileReachesTheProcessor) {
    TempFolder folder;
    WriteFile(folder / "good.reg", GoodRecord());
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(RunCommandLineStep({folder / "good.reg"}));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    // Four lines up to invd, twenty for ten index and value pairs, and three for restoring CR0 and
    // sti make 27.
    ASSERT_EQ(cpu.Lines().size(), 27u);
    EXPECT_EQ(cpu.State().registers[0xC0], kGoodRegisters[0]);
    EXPECT_EQ(cpu.State().registers[0xCF], kGoodRegisters[9]);
}

}  // namespace

}  // namespace kalviron
