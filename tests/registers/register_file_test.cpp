#include "kalviron/registers/register_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "kalviron/registers/signature.h"
#include "registers/capabilities.h"
#include "registers/register_file_cases.h"

namespace {

// The reading sequence every reader uses: open existing, read one record, close, then one test
// of the result and the signature.
bool ReadAndCheck(const std::string& path, TKVRegs& regs) {
    F.Bind(path);
    F.OpenExisting();
    F.ReadRecord(regs);
    F.Close();
    return F.IOResult() == FileResult::Ok && HasSignature(regs);
}

std::array<std::uint8_t, 10> RegisterBytes(const TKVRegs& r) {
    return {r.CCR0, r.CCR1, r.C5, r.C6, r.C8, r.C9, r.CB, r.CC, r.CE, r.CF};
}

// Runs the reading sequence in a child that has dropped root's permission overrides.
// Returns 0 accepted, 1 refused, 2 could not drop, 3 the file could still be opened for writing.
int ReadWithoutOverrides(const std::string& path) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (!DropPermissionOverrides()) ::_exit(2);
        if (!CannotOpenForWriting(path)) ::_exit(3);
        TKVRegs regs;
        ::_exit(ReadAndCheck(path, regs) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(RegisterFileRead, EveryCaseIsAcceptedOrRefusedWhole) {
    for (const RegisterFileCase& c : RegisterFileCases()) {
        if (c.kind == RegisterFileCase::Kind::ReadOnly) continue;  // a test of its own, below
        TempFolder folder;
        const std::string path = MakeRegisterFileCase(c, folder, "KALVIRON.REG");
        TKVRegs regs;
        regs.CCR0 = 0x11;
        const bool accepted = ReadAndCheck(path, regs);
        EXPECT_EQ(accepted, c.accepted) << c.what;
        EXPECT_FALSE(F.IsOpen()) << c.what;
        if (accepted) {
            EXPECT_EQ(RegisterBytes(regs), kGoodRegisters) << c.what;
        }
    }
}

TEST(RegisterFileRead, ReadOnlyFileCannotBeOpened) {
    for (const RegisterFileCase& c : RegisterFileCases()) {
        if (c.kind != RegisterFileCase::Kind::ReadOnly) continue;
        TempFolder folder;
        const std::string path = MakeRegisterFileCase(c, folder, "KALVIRON.REG");
        const int outcome = ReadWithoutOverrides(path);
        if (outcome == 2 || outcome == 3) {
            GTEST_SKIP() << "this process cannot give up root's right to write a read-only file";
        }
        EXPECT_EQ(outcome, 1) << c.what;
    }
}

TEST(RegisterFileRead, ShortFileLeavesTheRecordAsItWas) {
    TempFolder folder;
    WriteFile(folder / "short", GoodRecord().substr(0, 30));
    TKVRegs regs;
    regs.CCR0 = 0x11;
    F.Bind(folder / "short");
    F.OpenExisting();
    F.ReadRecord(regs);
    EXPECT_EQ(F.IOResult(), FileResult::ShortRecord);
    F.Close();
    EXPECT_EQ(F.IOResult(), FileResult::Ok);
    EXPECT_EQ(regs.CCR0, 0x11);
    EXPECT_EQ(regs.Signature.len, 0);
}

TEST(RegisterFileRead, FirstFailureIsKeptUntilAskedForAndCloseStillReleases) {
    TempFolder folder;
    F.Bind(folder / "missing");
    F.OpenExisting();
    TKVRegs regs;
    F.ReadRecord(regs);
    F.Close();
    EXPECT_EQ(F.IOResult(), FileResult::CannotOpen);
    EXPECT_EQ(F.IOResult(), FileResult::Ok);  // asking resets it

    F.Bind("/dev/null");  // opens, and is refused once it shows what it is
    F.OpenExisting();
    EXPECT_EQ(F.IOResult(), FileResult::NotRegularFile);
    EXPECT_FALSE(F.IsOpen());
}

TEST(RegisterFileRead, NameIsUsedUnchanged) {
    TempFolder folder;
    WriteFile(folder / "Config", GoodRecord());
    TKVRegs regs;
    EXPECT_TRUE(ReadAndCheck(folder / "Config", regs));
    EXPECT_FALSE(ReadAndCheck(folder / "Config.REG", regs));  // no extension is added
    EXPECT_FALSE(ReadAndCheck(folder / "config", regs));
    EXPECT_FALSE(ReadAndCheck(folder / std::string("Config\0x", 8), regs));
    EXPECT_FALSE(ReadAndCheck("", regs));
}

TEST(RegisterFileWrite, CreateWritesExactlyOneRecordOverAnyOldContent) {
    TempFolder folder;
    const std::string path = folder / "out.reg";
    WriteFile(path, std::string(100, 'x'));
    TKVRegs regs;
    regs.Signature = SignatureCheck;
    regs.CCR1 = 0x01;
    regs.CF = 0xF5;
    F.Bind(path);
    F.Create();
    F.WriteRecord(regs);
    F.Close();
    EXPECT_EQ(F.IOResult(), FileResult::Ok);

    const std::string bytes = ReadFile(path);
    ASSERT_EQ(bytes.size(), 31u);
    EXPECT_EQ(bytes.substr(0, 11), "\012\033\033KALVIRON");
    EXPECT_EQ(bytes[22], 0x01);
    EXPECT_EQ(static_cast<unsigned char>(bytes[30]), 0xF5);

    TKVRegs back;
    EXPECT_TRUE(ReadAndCheck(path, back));
    EXPECT_EQ(std::memcmp(&back, &regs, sizeof regs), 0);
}

TEST(RegisterFileWrite, NothingButARegularFileIsCreatedOrWritten) {
    TempFolder folder;
    ::mkfifo((folder / "fifo").c_str(), 0666);
    struct Case {
        std::string path;
        FileResult result;
    };
    const Case cases[] = {
        {folder.Path(), FileResult::CannotCreate},
        {folder / "fifo", FileResult::CannotCreate},  // no reader: refused, not waited for
        {"/dev/null", FileResult::NotRegularFile},
        {folder / "no/such/folder", FileResult::CannotCreate},
    };
    for (const auto& c : cases) {
        F.Bind(c.path);
        F.Create();
        F.WriteRecord(TKVRegs{});
        F.Close();
        EXPECT_EQ(F.IOResult(), c.result) << c.path;
    }
}

TEST(RegisterFileWrite, CreatedFileTakesMode0666LessTheUmask) {
    TempFolder folder;
    const mode_t old = ::umask(022);
    F.Bind(folder / "new.reg");
    F.Create();
    F.Close();
    ::umask(old);
    EXPECT_EQ(F.IOResult(), FileResult::Ok);
    struct stat info {};
    ASSERT_EQ(::stat((folder / "new.reg").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

}  // namespace
