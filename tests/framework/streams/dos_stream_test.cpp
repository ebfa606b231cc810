// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "kalviron/framework/streams/t_dos_stream.h"
#include "kalviron/framework/streams/t_stream.h"
#include "support/temp_folder.h"

namespace kalviron {

namespace {

namespace fs = std::filesystem;

// Tests a file stream against real files in a temporary folder. The helpers prepare a file's
// content and read it back without the stream under test, so its effect on the disk is checked
// independently. Where a test looks at the file afterwards, the stream lives in an inner block so
// that it is destroyed first. A derived fixture runs one test body over a table of paths and modes
// that must fail to open.
class DosStreamTest : public ::testing::Test {
  protected:
    // A fatal failure in SetUp keeps the test body from running, so no test creates files under an
    // empty path.
    void SetUp() override { ASSERT_FALSE(dir_.Path().empty()) << "no temporary folder"; }

    std::string PathOf(const char* name) const { return dir_ / name; }

    void WriteFile(const char* name, const std::string& content) const {
        // The qualified name is needed: inside the class the plain name finds this member, which
        // hides the free function.
        kalviron::WriteFile(PathOf(name), content);
    }
    std::string ReadFile(const char* name) const { return kalviron::ReadFile(PathOf(name)); }

    TempFolder dir_;
};

TEST_F(DosStreamTest, CreateWritesAFileThatReadsBack) {
    {
        TDosStream s(PathOf("new.bin"), stCreate);
        ASSERT_EQ(s.Status, stOk);
        s.WriteU16(0x4B4C);
        s.WriteStr("hello");
        s.WriteU32(0xCAFEBABE);
        EXPECT_EQ(s.Status, stOk);
        // 2 bytes for the word, 1 + 5 for the length byte and "hello", 4 for the last value: 12.
        EXPECT_EQ(s.GetSize(), 12);
    }
    TDosStream s(PathOf("new.bin"), stOpenRead);
    ASSERT_EQ(s.Status, stOk);
    EXPECT_EQ(s.ReadU16(), 0x4B4C);
    EXPECT_EQ(s.ReadStr(), "hello");
    EXPECT_EQ(s.ReadU32(), 0xCAFEBABEu);
    EXPECT_EQ(s.Status, stOk);
    EXPECT_EQ(s.ReadU8(), 0);  // the end of the file
    EXPECT_EQ(s.Status, stReadError);
}

TEST_F(DosStreamTest, CreateTruncatesAnExistingFile) {
    WriteFile("old.bin", "0123456789");
    {
        TDosStream s(PathOf("old.bin"), stCreate);
        ASSERT_EQ(s.Status, stOk);
        EXPECT_EQ(s.GetSize(), 0);
        s.WriteU8('A');
    }
    EXPECT_EQ(ReadFile("old.bin"), "A");
}

TEST_F(DosStreamTest, OpenWriteAndOpenKeepTheRestOfTheFile) {
    WriteFile("f.bin", "abcdef");
    {
        TDosStream s(PathOf("f.bin"), stOpenWrite);
        ASSERT_EQ(s.Status, stOk);
        // Writing starts at position 0 without truncating, so X replaces a.
        s.WriteU8('X');
        s.ReadU8();  // write-only
        EXPECT_EQ(s.Status, stReadError);
    }
    EXPECT_EQ(ReadFile("f.bin"), "Xbcdef");
    {
        TDosStream s(PathOf("f.bin"), stOpen);
        ASSERT_EQ(s.Status, stOk);
        s.Seek(2);
        // Reads and writes share one position: reading c at 2 moves it to 3, so Y replaces d.
        EXPECT_EQ(s.ReadU8(), 'c');
        s.WriteU8('Y');
        s.Seek(0);
        EXPECT_EQ(s.ReadU8(), 'X');
        EXPECT_EQ(s.Status, stOk);
    }
    EXPECT_EQ(ReadFile("f.bin"), "XbcYef");
}

TEST_F(DosStreamTest, OpenReadRefusesWrites) {
    WriteFile("r.bin", "abc");
    {
        TDosStream s(PathOf("r.bin"), stOpenRead);
        ASSERT_EQ(s.Status, stOk);
        s.WriteU8('Z');
        EXPECT_EQ(s.Status, stWriteError);
    }
    EXPECT_EQ(ReadFile("r.bin"), "abc");
}

// Names that cannot be opened as a regular file: the stream reports stInitError and is inert.
struct OpenFailure {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique in the table.
    const char* name;
    const char* path;  // relative to the test folder
    std::uint16_t mode;
};

class DosStreamOpenFailure : public DosStreamTest,
                             public ::testing::WithParamInterface<OpenFailure> {};

TEST_P(DosStreamOpenFailure, LeavesStInitError) {
    fs::create_directory(PathOf("sub"));
    ASSERT_EQ(::mkfifo(PathOf("fifo").c_str(), 0600), 0);
    const OpenFailure& c = GetParam();
    TDosStream s(PathOf(c.path), c.mode);
    EXPECT_EQ(s.Status, stInitError);
    EXPECT_FALSE(s.IsOpen());
    EXPECT_EQ(s.ReadU16(), 0);
    // The failed read did not turn the status into stReadError: the first error stays.
    EXPECT_EQ(s.Status, stInitError);
    EXPECT_EQ(s.GetSize(), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DosStreamOpenFailure,
    ::testing::Values(OpenFailure{"missing_file_read", "missing.bin", stOpenRead},
                      OpenFailure{"missing_file_open", "missing.bin", stOpen},
                      OpenFailure{"missing_folder_create", "nowhere/new.bin", stCreate},
                      OpenFailure{"directory_read", "sub", stOpenRead},
                      OpenFailure{"directory_create", "sub", stCreate},
                      // A FIFO with no writer would block a plain open for ever.
                      OpenFailure{"fifo_read", "fifo", stOpenRead},
                      OpenFailure{"fifo_open", "fifo", stOpen},
                      OpenFailure{"unknown_mode", "missing.bin", 0x1234}),
    [](const ::testing::TestParamInfo<OpenFailure>& param) { return param.param.name; });

// The table above uses the unknown mode on a missing file. Here the file exists, so the mode alone
// has to cause the failure.
TEST_F(DosStreamTest, UnknownModeOnAnExistingFileFails) {
    WriteFile("x.bin", "abc");
    TDosStream s(PathOf("x.bin"), 0x1234);
    EXPECT_EQ(s.Status, stInitError);
}

// The device exists and can be opened, so the refusal has to come from the kind of file it is.
TEST_F(DosStreamTest, DeviceIsNotARegularFile) {
    TDosStream s("/dev/null", stOpen);
    EXPECT_EQ(s.Status, stInitError);
}

}  // namespace

}  // namespace kalviron
