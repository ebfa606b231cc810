// SPDX-License-Identifier: MIT
// Replacing a register file whole: the new record reaches the name only once it is on the disk,
// so a failed write leaves the old file as it was.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>

#include "kalviron/registers/register_file.h"
#include "kalviron/registers/register_file_io.h"
#include "kalviron/registers/signature.h"
#include "support/capabilities.h"
#include "support/register_file_cases.h"
#include "support/small_file_system.h"

namespace kalviron {

namespace {

TKVRegs NewRecord() {
    TKVRegs regs;
    regs.Signature = SignatureCheck;
    regs.CCR0 = 0x5A;
    regs.CCR1 = 0x01;
    regs.CF = 0xC3;
    return regs;
}

// The write every writer uses; the result of the create step and that of the write and commit.
RegisterFileWrite Replace(const std::string& name, const TKVRegs& regs = NewRecord()) {
    return WriteRegisterFile(name, regs);
}

std::set<std::string> Entries(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        names.insert(e.path().filename().string());
    }
    return names;
}

std::string Expected(const TKVRegs& regs) {
    return std::string(reinterpret_cast<const char*>(&regs), sizeof regs);
}

TEST(RegisterFileReplace, ExistingFileGetsOneRecordAndKeepsItsPermissionBits) {
    TempFolder folder;
    const std::string path = folder / "KALVIRON.REG";
    WriteFile(path, std::string(100, 'x'));
    ASSERT_EQ(::chmod(path.c_str(), 0604), 0);

    const RegisterFileWrite r = Replace(path);
    EXPECT_EQ(r.created, FileResult::Ok);
    EXPECT_EQ(r.written, FileResult::Ok);
    EXPECT_EQ(ReadFile(path), Expected(NewRecord()));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0604u);
    EXPECT_EQ(Entries(folder.Path()), std::set<std::string>{"KALVIRON.REG"});  // nothing left over
    EXPECT_FALSE(F.IsOpen());
}

TEST(RegisterFileReplace, NewFileTakesMode0666LessTheUmask) {
    TempFolder folder;
    const mode_t old = ::umask(027);
    const RegisterFileWrite r = Replace(folder / "new.reg");
    ::umask(old);
    EXPECT_EQ(r.written, FileResult::Ok);
    struct stat info {};
    ASSERT_EQ(::stat((folder / "new.reg").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadFile(folder / "new.reg"), Expected(NewRecord()));
    EXPECT_EQ(Entries(folder.Path()), std::set<std::string>{"new.reg"});
}

TEST(RegisterFileReplace, SymbolicLinksAreFollowedAndStayLinks) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "real");
    WriteFile(folder / "real/target.reg", GoodRecord());
    ASSERT_EQ(::chmod((folder / "real/target.reg").c_str(), 0600), 0);
    // A relative link to a relative link: each is taken from the folder it lies in.
    std::filesystem::create_symlink("target.reg", folder / "real/inner");
    std::filesystem::create_symlink("real/inner", folder / "outer");
    // A dangling link names the file that the write creates.
    std::filesystem::create_symlink("real/later.reg", folder / "dangling");

    EXPECT_EQ(Replace(folder / "outer").written, FileResult::Ok);
    EXPECT_EQ(Replace(folder / "dangling").written, FileResult::Ok);

    EXPECT_TRUE(std::filesystem::is_symlink(folder / "outer"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "real/inner"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "dangling"));
    EXPECT_EQ(ReadFile(folder / "real/target.reg"), Expected(NewRecord()));
    EXPECT_EQ(ReadFile(folder / "real/later.reg"), Expected(NewRecord()));
    struct stat info {};
    ASSERT_EQ(::stat((folder / "real/target.reg").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(Entries(folder / "real"),
              (std::set<std::string>{"inner", "later.reg", "target.reg"}));
}

TEST(RegisterFileReplace, RefusesWhatCreateRefusesAndTouchesNothing) {
    TempFolder folder;
    ::mkfifo((folder / "fifo").c_str(), 0666);
    std::filesystem::create_symlink("/dev/null", folder / "to-device");
    struct Case {
        std::string name;
        FileResult result;
    };
    const Case cases[] = {
        {"", FileResult::CannotCreate},
        {folder.Path(), FileResult::NotRegularFile},    // a folder
        {folder / "fifo", FileResult::NotRegularFile},  // with no reader: never opened
        {"/dev/null", FileResult::NotRegularFile},
        {folder / "to-device", FileResult::NotRegularFile},
        {folder / "no/such/folder", FileResult::CannotCreate},
        {std::string("name\0x", 6), FileResult::CannotCreate},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Replace(c.name).created, c.result) << c.name;
        EXPECT_FALSE(F.IsOpen()) << c.name;
    }
    EXPECT_EQ(Entries(folder.Path()), (std::set<std::string>{"fifo", "to-device"}));
}

// Root may write any file, so the read-only case runs in a child without that right.
// Exit codes: 0 refused with CannotCreate and unchanged, 1 otherwise, 2 could not drop the right.
TEST(RegisterFileReplace, ReadOnlyFileIsCannotCreateAndStaysAsItWas) {
    TempFolder folder;
    const std::string path = folder / "KALVIRON.REG";
    WriteFile(path, GoodRecord());
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        if (!DropPermissionOverrides() || !CannotOpenForWriting(path)) ::_exit(2);
        const RegisterFileWrite r = Replace(path);
        ::_exit(r.created == FileResult::CannotCreate && ReadFile(path) == GoodRecord() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "cannot give up root's right to write any file";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Entries(folder.Path()), std::set<std::string>{"KALVIRON.REG"});
}

// A folder that takes no new file (mode 555) around a file that may be written: there the file
// is truncated and written in place, the one way left; every other case keeps its own result.
// Mode bits bind root only once it gives up its overrides, so each case runs in a child.
TEST(RegisterFileReplace, ReadOnlyFolderWritesAWritableFileInPlace) {
    struct Case {
        const char* what;
        mode_t fileMode;  // 0: no file
        bool cutShort;    // the file-size limit stops the write
        FileResult created;
        FileResult written;
    };
    const Case cases[] = {
        {"writable file", 0644, false, FileResult::Ok, FileResult::Ok},
        {"write cut short", 0644, true, FileResult::Ok, FileResult::WriteFailed},
        {"read-only file", 0444, false, FileResult::CannotCreate, FileResult::Ok},
        {"no file", 0, false, FileResult::CannotCreate, FileResult::Ok},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string path = folder / "KALVIRON.REG";
        struct stat before {};
        if (c.fileMode != 0) {
            WriteFile(path, GoodRecord());
            ASSERT_EQ(::chmod(path.c_str(), c.fileMode), 0);
            ASSERT_EQ(::stat(path.c_str(), &before), 0);
        }
        ASSERT_EQ(::chmod(folder.Path().c_str(), 0555), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            if (!DropPermissionOverrides() || !CannotOpenForWriting(folder / "probe")) ::_exit(100);
            if (c.cutShort) {
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit small{10, 10};
                ::setrlimit(RLIMIT_FSIZE, &small);
            }
            const RegisterFileWrite r = Replace(path);
            ::_exit((r.created == c.created ? 0 : 1) | (r.written == c.written ? 0 : 2));
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ::chmod(folder.Path().c_str(), 0755);
        ASSERT_TRUE(WIFEXITED(status)) << c.what;
        const int code = WEXITSTATUS(status);
        if (code == 100) GTEST_SKIP() << "cannot give up root's right to write";
        EXPECT_EQ(code & 1, 0) << c.what << ": the create step's result";
        EXPECT_EQ(code & 2, 0) << c.what << ": the write step's result";
        const std::set<std::string> only =
            c.fileMode != 0 ? std::set<std::string>{"KALVIRON.REG"} : std::set<std::string>{};
        EXPECT_EQ(Entries(folder.Path()), only) << c.what;
        if (c.created == FileResult::Ok && c.written == FileResult::Ok) {
            EXPECT_EQ(ReadFile(path), Expected(NewRecord())) << c.what;
            struct stat after {};
            ASSERT_EQ(::stat(path.c_str(), &after), 0);
            EXPECT_EQ(after.st_ino, before.st_ino) << c.what << ": written in place";
            EXPECT_EQ(after.st_mode & 07777, c.fileMode) << c.what;
        } else if (c.created != FileResult::Ok) {
            EXPECT_EQ(ReadFile(path), c.fileMode != 0 ? GoodRecord() : "") << c.what;
        }
    }
}

TEST(RegisterFileReplace, FullDiskLeavesTheOldFileIntact) {
    SmallFileSystem disk;
    if (!disk.Mounted()) GTEST_SKIP() << "no right to mount a small file system here";
    const std::string path = disk / "KALVIRON.REG";
    WriteFile(path, GoodRecord());
    // Fill what is left.
    const int filler = ::open((disk / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(filler, 0);
    const std::string block(4096, 'f');
    while (::write(filler, block.data(), block.size()) > 0) {
    }
    ::close(filler);

    const RegisterFileWrite r = Replace(path);
    EXPECT_EQ(r.created, FileResult::Ok);
    EXPECT_EQ(r.written, FileResult::WriteFailed);
    EXPECT_EQ(ReadFile(path), GoodRecord());
    EXPECT_EQ(Entries(disk.Path()), (std::set<std::string>{"KALVIRON.REG", "filler"}));
}

// A write cut short (here by the file-size limit) is a failed write: nothing is renamed.
TEST(RegisterFileReplace, ShortWriteLeavesTheOldFileIntact) {
    TempFolder folder;
    const std::string path = folder / "KALVIRON.REG";
    WriteFile(path, GoodRecord());
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 10;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const RegisterFileWrite r = Replace(path);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);

    EXPECT_EQ(r.written, FileResult::WriteFailed);
    EXPECT_EQ(ReadFile(path), GoodRecord());
    EXPECT_EQ(Entries(folder.Path()), std::set<std::string>{"KALVIRON.REG"});
}

TEST(RegisterFileReplace, CloseAbandonsAndCommitNeedsAReplacement) {
    TempFolder folder;
    const std::string path = folder / "KALVIRON.REG";
    WriteFile(path, GoodRecord());
    F.Bind(path);
    F.CreateReplacing();
    F.WriteRecord(NewRecord());
    F.Close();
    EXPECT_EQ(F.IOResult(), FileResult::Ok);
    EXPECT_EQ(ReadFile(path), GoodRecord());
    EXPECT_EQ(Entries(folder.Path()), std::set<std::string>{"KALVIRON.REG"});

    F.CommitReplace();
    EXPECT_EQ(F.IOResult(), FileResult::NotOpen);
    EXPECT_EQ(ReadFile(path), GoodRecord());
}

// A new file only: what has the name, before or while the file is written, stays as it is, and
// the write says so; nothing of it is left in the folder.
TEST(RegisterFileReplace, ANewFileNeverReplacesWhatTookTheNameMeanwhile) {
    TempFolder folder;
    const std::string path = folder / "new.reg";
    EXPECT_EQ(WriteRegisterFile(path, NewRecord(), WriteMode::New).written, FileResult::Ok);
    EXPECT_EQ(ReadFile(path), Expected(NewRecord()));

    std::filesystem::create_symlink("nowhere.reg", folder / "dangling.reg");
    const RegisterFileWrite onLink =
        WriteRegisterFile(folder / "dangling.reg", NewRecord(), WriteMode::New);
    EXPECT_EQ(onLink.created, FileResult::Exists);
    EXPECT_FALSE(std::filesystem::exists(folder / "nowhere.reg"));

    // Another writer gets the name between this one's start and its commit.
    const std::string raced = folder / "raced.reg";
    F.Bind(raced);
    F.CreateNew();
    ASSERT_EQ(F.IOResult(), FileResult::Ok);
    F.WriteRecord(NewRecord());
    WriteFile(raced, GoodRecord());
    F.CommitReplace();
    EXPECT_EQ(F.IOResult(), FileResult::Exists);
    EXPECT_FALSE(F.IsOpen());
    EXPECT_EQ(ReadFile(raced), GoodRecord());
    EXPECT_EQ(Entries(folder.Path()),
              (std::set<std::string>{"new.reg", "dangling.reg", "raced.reg"}));
}

}  // namespace

}  // namespace kalviron
