// SPDX-License-Identifier: MIT
#include "kalviron/registers/register_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <filesystem>

#include "kalviron/registers/register_file_io.h"
#include "kalviron/registers/signature.h"
#include "support/capabilities.h"
#include "support/register_file_cases.h"

namespace kalviron {

namespace {

// The read every reader uses (open existing, read one record, close), then one test of the
// three results and the signature. `regs` gets the record only when it is accepted.
bool ReadAndCheck(const std::string& path, TKVRegs& regs) {
    const RegisterFileRead file = ReadRegisterFile(path);
    // The signature is looked at only after all three steps succeeded, so an incomplete record
    // never gets that far.
    const bool accepted = file.opened == FileResult::Ok && file.read == FileResult::Ok &&
                          file.closed == FileResult::Ok && HasSignature(file.regs);
    if (accepted) regs = file.regs;
    return accepted;
}

// Lists the bytes in register map order, to be compared with the expected ten in one step.
std::array<std::uint8_t, 10> RegisterBytes(const TKVRegs& r) {
    return {r.CCR0, r.CCR1, r.C5, r.C6, r.C8, r.C9, r.CB, r.CC, r.CE, r.CF};
}

// Runs the reading sequence in a child that has dropped root's permission overrides.
// Returns 0 accepted, 1 refused, 2 could not drop, 3 the file could still be opened for writing.
int ReadWithoutOverrides(const std::string& path) {
    const pid_t child = ::fork();
    if (child == 0) {
        // The child leaves through _exit so that it neither runs the exit handlers inherited from
        // the parent nor goes on with the rest of the tests.
        if (!DropPermissionOverrides()) ::_exit(2);
        // Confirms that the dropped rights really make the file unwritable; without that, a
        // successful read would say nothing about the refusal under test.
        if (!CannotOpenForWriting(path)) ::_exit(3);
        TKVRegs regs;
        ::_exit(ReadAndCheck(path, regs) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal gives -1, which none of the four exit codes can be mistaken for.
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
        // Holds for refused files as well: a failure at any step must still leave F closed.
        EXPECT_FALSE(F.IsOpen()) << c.what;
        if (accepted) {
            EXPECT_EQ(RegisterBytes(regs), kGoodRegisters) << c.what;
        }
    }
}

// The default open asks for write access too, so a file that may only be read is refused although
// its content could be fetched.
TEST(RegisterFileRead, ReadOnlyFileCannotBeOpened) {
    for (const RegisterFileCase& c : RegisterFileCases()) {
        if (c.kind != RegisterFileCase::Kind::ReadOnly) continue;
        TempFolder folder;
        const std::string path = MakeRegisterFileCase(c, folder, "KALVIRON.REG");
        const int outcome = ReadWithoutOverrides(path);
        // Neither outcome says anything about the reader, so the test is skipped instead of
        // failed.
        if (outcome == 2 || outcome == 3) {
            GTEST_SKIP() << "this process cannot give up root's right to write a read-only file";
        }
        EXPECT_EQ(outcome, 1) << c.what;
    }
}

TEST(RegisterFileRead, ShortFileLeavesTheRecordAsItWas) {
    TempFolder folder;
    // The record is 31 bytes, so 30 leave out just the last register, CF.
    WriteFile(folder / "short", GoodRecord().substr(0, 30));
    TKVRegs regs;
    regs.CCR0 = 0x11;
    F.Bind(folder / "short");
    F.OpenExisting();
    F.ReadRecord(regs);
    EXPECT_EQ(F.IOResult(), FileResult::ShortRecord);
    F.Close();
    EXPECT_EQ(F.IOResult(), FileResult::Ok);
    // None of the 30 bytes may reach the caller: the preset CCR0 and the empty signature must both
    // survive.
    EXPECT_EQ(regs.CCR0, 0x11);
    EXPECT_EQ(regs.Signature.len, 0);
}

TEST(RegisterFileRead, FirstFailureIsKeptUntilAskedForAndCloseStillReleases) {
    TempFolder folder;
    F.Bind(folder / "missing");
    F.OpenExisting();
    TKVRegs regs;
    // Reading and closing without an open file are failures of their own, but they must not
    // replace the CannotOpen from the step before.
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
    // The length of 8 keeps the zero byte inside the name. Passed on as a C string it would end
    // there and open Config, so such a name has to be refused.
    EXPECT_FALSE(ReadAndCheck(folder / std::string("Config\0x", 8), regs));
    EXPECT_FALSE(ReadAndCheck("", regs));
}

// Each step's result code comes back on its own, with the first failure's error number, and the
// file is closed whatever happened.
TEST(RegisterFileRead, EachStepHasItsResultCode) {
    // After a failed open, the read and the close each report NotOpen, while the error number
    // stays that of the open.
    TempFolder folder;
    WriteFile(folder / "short", GoodRecord().substr(0, 30));
    WriteFile(folder / "good", GoodRecord());
    struct Case {
        std::string path;
        FileResult opened, read, closed;
        int error;
    };
    // A folder gives EISDIR because the default mode asks for write access. The error is 0 where
    // no system call failed: a short file simply ends early, and a device opens but is turned down
    // for its type.
    const Case cases[] = {
        {folder / "good", FileResult::Ok, FileResult::Ok, FileResult::Ok, 0},
        {folder / "short", FileResult::Ok, FileResult::ShortRecord, FileResult::Ok, 0},
        {folder / "missing", FileResult::CannotOpen, FileResult::NotOpen, FileResult::NotOpen,
         ENOENT},
        {folder.Path(), FileResult::CannotOpen, FileResult::NotOpen, FileResult::NotOpen, EISDIR},
        {"/dev/null", FileResult::NotRegularFile, FileResult::NotOpen, FileResult::NotOpen, 0},
    };
    for (const Case& c : cases) {
        const RegisterFileRead file = ReadRegisterFile(c.path);
        EXPECT_EQ(file.opened, c.opened) << c.path;
        EXPECT_EQ(file.read, c.read) << c.path;
        EXPECT_EQ(file.closed, c.closed) << c.path;
        EXPECT_EQ(file.error, c.error) << c.path;
        EXPECT_FALSE(F.IsOpen()) << c.path;
        EXPECT_EQ(F.IOResult(), FileResult::Ok) << c.path << ": every result was taken";
    }
    EXPECT_TRUE(HasSignature(ReadRegisterFile(folder / "good").regs));
    // A folder opens for reading, and is refused once it shows what it is.
    EXPECT_EQ(ReadRegisterFile(folder.Path(), OpenMode::Reading).opened,
              FileResult::NotRegularFile);
}

TEST(RegisterFileRead, OpenForReadingTakesAReadOnlyFile) {
    TempFolder folder;
    const std::string path = folder / "ro.reg";
    WriteFile(path, GoodRecord());
    ::chmod(path.c_str(), 0444);
    const pid_t child = ::fork();
    if (child == 0) {
        if (!DropPermissionOverrides()) ::_exit(2);
        // The same file is tried in both modes, so the difference in outcome comes from the mode
        // alone.
        const bool refused = ReadRegisterFile(path).opened == FileResult::CannotOpen;
        const RegisterFileRead file = ReadRegisterFile(path, OpenMode::Reading);
        ::_exit(refused && file.read == FileResult::Ok && HasSignature(file.regs) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    // The child's exit code 2 means that it could not drop its rights, which leaves nothing to
    // judge.
    if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "cannot give up root's overrides";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(RegisterFileExists, EachSenseOfTakenName) {
    TempFolder folder;
    WriteFile(folder / "file", GoodRecord());
    std::filesystem::create_directory(folder / "folder");
    std::filesystem::create_symlink("file", folder / "link");
    std::filesystem::create_symlink("nowhere", folder / "dangling");
    // A name can be taken in three senses: it opens as a register file, the folder has an entry of
    // that name, or something exists once links are followed. The dangling link separates the last
    // two, as the entry is there but its target is not.
    struct Case {
        std::string path;
        bool openable, anyEntry, linksFollowed;
    };
    const Case cases[] = {
        {folder / "file", true, true, true},
        {folder / "link", true, true, true},
        {folder / "dangling", false, true, false},
        {folder / "folder", false, true, true},
        {folder / "missing", false, false, false},
        {"/dev/null", false, true, true},  // not a register file, but a name in use
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RegisterFileExists(c.path, Existence::Openable), c.openable) << c.path;
        EXPECT_EQ(RegisterFileExists(c.path, Existence::AnyEntry), c.anyEntry) << c.path;
        EXPECT_EQ(RegisterFileExists(c.path, Existence::LinksFollowed), c.linksFollowed) << c.path;
        // Asking about a name must leave neither an open file nor a pending result behind in F.
        EXPECT_FALSE(F.IsOpen()) << c.path;
        EXPECT_EQ(F.IOResult(), FileResult::Ok) << c.path;
    }
}

TEST(RegisterFileWrite, CreateWritesExactlyOneRecordOverAnyOldContent) {
    TempFolder folder;
    const std::string path = folder / "out.reg";
    // The old content is longer than a record, so a file that was not truncated would show by its
    // size.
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
    // The first byte is the length in octal, 12 for ten characters: two escapes and eight letters.
    EXPECT_EQ(bytes.substr(0, 11), "\012\033\033KALVIRON");
    // The registers start at offset 21, so CCR1 is byte 22 and CF is byte 30.
    EXPECT_EQ(bytes[22], 0x01);
    // Plain char may be signed, and F5 would then compare as a negative number without the cast.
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
    // The write and the close run even after a failed create, and the result must still be that of
    // the create.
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
    // The umask belongs to the whole process, so it is put back before any check that could end
    // the test early. With 022, mode 0666 becomes 0644.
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

}  // namespace kalviron
