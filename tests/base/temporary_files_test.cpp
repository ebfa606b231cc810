// SPDX-License-Identifier: MIT
#include "kalviron/base/temporary_files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>

#include "support/temp_folder.h"

namespace kalviron {

namespace {

std::set<std::string> Entries(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        names.insert(e.path().filename().string());
    }
    return names;
}

// The id of a process that has ended and been reaped: no process has it (until the system
// gives it out again, which it does only after going round all others).
pid_t EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// How a child process ended: the signal, or 1000 + its exit code.
int Ending(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : 1000 + WEXITSTATUS(status);
}

TEST(TemporaryFilesTest, NamesCarryThePrefixAndTheProcessId) {
    TempFolder folder;
    std::string path;
    const int fd = CreateTemporaryFileBeside(folder / "boot.reg", path);
    ASSERT_GE(fd, 0);
    ::close(fd);
    const std::string name = std::filesystem::path(path).filename();
    EXPECT_EQ(path, folder / name);
    EXPECT_TRUE(name.starts_with(".kalviron-" + std::to_string(::getpid()) + "-")) << name;
    EXPECT_EQ(TemporaryFileOwner(name), ::getpid());
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    EXPECT_TRUE(RenameTemporaryFile(path, folder / "boot.reg"));
    EXPECT_EQ(Entries(folder.Path()), std::set<std::string>{"boot.reg"});

    struct Case {
        const char* name;
        long owner;
    };
    const Case cases[] = {
        {".kalviron-1234-aZ09xY", 1234},    {".kalviron-1234-aZ09x", 0},
        {".kalviron-1234-aZ09xY1", 0},      {".kalviron-aZ09xY", 0},
        {".kalviron--aZ09xY", 0},           {".kalviron-12a4-aZ09xY", 0},
        {".kalviron-1234-aZ.9xY", 0},       {"kalviron-1234-aZ09xY", 0},
        {".kalviron-1234567890-aZ09xY", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(TemporaryFileOwner(c.name), c.owner) << c.name;
}

// The first file a process makes in a folder takes away what processes that are gone left there:
// files of the pattern whose process no longer exists, nothing else.
TEST(TemporaryFilesTest, LeftoversOfEndedProcessesGoAndNothingElse) {
    TempFolder folder;
    const std::string ended = std::to_string(EndedProcess());
    const pid_t running = ::fork();
    if (running == 0) {
        ::pause();
        ::_exit(0);
    }
    const std::string alive = std::to_string(running);
    const std::set<std::string> kept = {
        ".kalviron-" + alive + "-AbCd12",  // its process runs
        ".kalviron-XyZ123",                // no process id in it
        ".kalviron-" + ended + "-AbC",     // not the pattern
        ".kalviron-" + ended + "-folder",  // not a regular file
        "boot.reg",
    };
    for (const std::string& name : kept) WriteFile(folder / name, "x");
    std::filesystem::remove(folder / (".kalviron-" + ended + "-folder"));
    std::filesystem::create_directory(folder / (".kalviron-" + ended + "-folder"));
    WriteFile(folder / (".kalviron-" + ended + "-AbCd12"), "left by kill -9");
    WriteFile(folder / (".kalviron-" + ended + "-000000"), "");

    std::string path;
    const int fd = CreateTemporaryFileBeside(folder / "boot.reg", path);
    ASSERT_GE(fd, 0);
    ::close(fd);
    RemoveTemporaryFile(path);
    EXPECT_EQ(Entries(folder.Path()), kept);
    ::kill(running, SIGKILL);
    ::waitpid(running, nullptr, 0);
}

// TERM, HUP and INT remove the file being written, then end the process by the same signal; a
// signal that was ignored stays so; a file already renamed into place stays.
TEST(TemporaryFilesTest, EndSignalsRemoveTheFileBeingWrittenThenEndTheProcess) {
    for (const int sig : {SIGTERM, SIGHUP, SIGINT}) {
        TempFolder folder;
        const pid_t child = ::fork();
        if (child == 0) {
            ProtectFileWrites();
            std::string path;
            if (CreateTemporaryFileBeside(folder / "boot.reg", path) < 0) ::_exit(3);
            ::kill(::getpid(), sig);
            ::_exit(4);
        }
        EXPECT_EQ(Ending(child), sig) << strsignal(sig);
        EXPECT_TRUE(std::filesystem::is_empty(folder.Path())) << strsignal(sig);
    }

    TempFolder folder;
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGHUP, SIG_IGN);  // as under nohup
        ProtectFileWrites();
        std::string path;
        if (CreateTemporaryFileBeside(folder / "kept.reg", path) < 0) ::_exit(3);
        ::kill(::getpid(), SIGHUP);
        if (!RenameTemporaryFile(path, folder / "kept.reg")) ::_exit(5);
        ::kill(::getpid(), SIGTERM);
        ::_exit(4);
    }
    EXPECT_EQ(Ending(child), SIGTERM);
    EXPECT_EQ(Entries(folder.Path()), std::set<std::string>{"kept.reg"});
}

// Beyond the file-size limit a write fails with EFBIG, and the process goes on.
TEST(TemporaryFilesTest, AWriteBeyondTheFileSizeLimitFailsInsteadOfEndingTheProcess) {
    TempFolder folder;
    const pid_t child = ::fork();
    if (child == 0) {
        ProtectFileWrites();
        const rlimit none{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &none);
        std::string path;
        const int fd = CreateTemporaryFileBeside(folder / "boot.reg", path);
        if (fd < 0) ::_exit(3);
        const bool refused = ::write(fd, "x", 1) < 0 && errno == EFBIG;
        RemoveTemporaryFile(path);
        ::_exit(refused ? 0 : 1);
    }
    EXPECT_EQ(Ending(child), 1000);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

}  // namespace

}  // namespace kalviron
