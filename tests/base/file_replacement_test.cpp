// SPDX-License-Identifier: MIT
#include "kalviron/base/file_replacement.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>

#include "kalviron/base/file_lock.h"
#include "support/temp_folder.h"

namespace kalviron {

namespace {

using Outcome = FileReplacement::Outcome;

// Names starting with a dot are listed too, so a replacement file left behind shows up in the
// comparisons.
std::set<std::string> Entries(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        names.insert(e.path().filename().string());
    }
    return names;
}

// The mask drops the file type and keeps the permission, set-id and sticky bits. stat() follows
// links, so for a link this is the mode of its target.
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

TEST(FileReplacementTest, AWholeFileTakesTheNameAndKeepsTheOldModeAndTheLink) {
    TempFolder folder;
    const std::string target = folder / "boot.reg";
    // Nothing has the name yet, so the mode given here becomes that of the new file.
    WholeFileWrite written = WriteWholeFile(target, "first", 0600);
    ASSERT_EQ(written.outcome, Outcome::Ok) << written.error;
    EXPECT_EQ(ReadFile(target), "first");
    EXPECT_EQ(ModeOf(target), 0600u);
    EXPECT_EQ(Entries(folder.Path()), std::set<std::string>{"boot.reg"});

    ::chmod(target.c_str(), 0640);
    std::filesystem::create_symlink("boot.reg", folder / "link.reg");
    // No mode is given and the path is the link. The file the link leads to is replaced and keeps
    // the 0640 set above, while the link itself stays.
    written = WriteWholeFile(folder / "link.reg", "second");
    ASSERT_EQ(written.outcome, Outcome::Ok) << written.error;
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.reg"));
    EXPECT_EQ(ReadFile(target), "second");
    EXPECT_EQ(ModeOf(target), 0640u);
    EXPECT_EQ(Entries(folder.Path()), (std::set<std::string>{"boot.reg", "link.reg"}));
}

// A folder, a FIFO, a device, or a link to one, is never replaced. The device is a copy of the
// null device made here (root only): a fault would replace the copy, not the system's.
TEST(FileReplacementTest, WhatIsNoRegularFileIsRefusedAndLeftAsItIs) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "folder");
    ::mkfifo((folder / "fifo").c_str(), 0600);
    std::filesystem::create_symlink("fifo", folder / "to-fifo");
    std::set<std::string> names = {"folder", "fifo", "to-fifo"};
    // Making a device needs root. The names are added only when the files are made, so the loop
    // and the final comparison hold for either user.
    if (::geteuid() == 0) {
        ASSERT_EQ(::mknod((folder / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
        std::filesystem::create_symlink("null", folder / "to-device");
        names.insert({"null", "to-device"});
    }
    // The links must be judged by what they lead to. The refusal must also come without opening
    // the FIFO for writing in the usual way, which would block until a reader came.
    for (const std::string& name : names) {
        EXPECT_EQ(WriteWholeFile(folder / name, "x").outcome, Outcome::NotRegularFile) << name;
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder / "folder"));
    EXPECT_TRUE(std::filesystem::is_fifo(folder / "fifo"));
    if (::geteuid() == 0) {
        EXPECT_TRUE(std::filesystem::is_character_file(folder / "null"));
    }
    // Equal sets also show that no refused write left a replacement file behind.
    EXPECT_EQ(Entries(folder.Path()), names);
}

// What sits under the replacement's name: only a leftover that is surely a killed writer's is
// removed; anything else stays, and the write fails.
TEST(FileReplacementTest, OnlyAKilledWritersLeftoverIsReclaimed) {
    struct Case {
        const char* what;
        // Puts something under the replacement's name before the write. A lambda without captures
        // converts to this plain function pointer, so both paths are passed in.
        void (*plant)(const std::string& temp, const std::string& folder);
        Outcome outcome;
    };
    // The links and the second name are traps: a write that went through them would change the
    // victim, or create the file "made" at the end of the dangling link. Only a regular file of
    // the user's own with a single name counts as a leftover.
    const Case cases[] = {
        {"a leftover of ours", [](const std::string& t, const std::string&) { WriteFile(t, "x"); },
         Outcome::Ok},
        {"a symbolic link",
         [](const std::string& t, const std::string& f) {
             WriteFile(f + "/victim", "victim");
             std::filesystem::create_symlink(f + "/victim", t);
         },
         Outcome::Failed},
        {"a dangling symbolic link",
         [](const std::string& t, const std::string& f) {
             std::filesystem::create_symlink(f + "/made", t);
         },
         Outcome::Failed},
        {"a file with a second link",
         [](const std::string& t, const std::string& f) {
             WriteFile(t, "x");
             std::filesystem::create_hard_link(t, f + "/victim");
         },
         Outcome::Failed},
        {"a folder", [](const std::string& t, const std::string&) { ::mkdir(t.c_str(), 0700); },
         Outcome::Failed},
        {"another user's file",
         [](const std::string& t, const std::string&) {
             WriteFile(t, "x");
             // Only root can give a file away. For another user the file stays their own and is an
             // ordinary leftover, so the expected outcome below depends on the user as well. The
             // variable takes chown's result, which the compiler may warn about when it is
             // dropped.
             if (::geteuid() == 0) [[maybe_unused]]
                 int r = ::chown(t.c_str(), 65534, 65534);
         },
         ::geteuid() == 0 ? Outcome::Failed : Outcome::Ok},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string target = folder / "boot.reg";
        // The name depends on the target alone, so the test can occupy it before the writer comes
        // to it.
        const std::string temp = ReplacementNameFor(target);
        c.plant(temp, folder.Path());
        // Taken after the planting, so that it holds the planted entry and any victim, which a
        // failed write must leave in place.
        const std::set<std::string> before = Entries(folder.Path());
        const WholeFileWrite written = WriteWholeFile(target, "new");
        EXPECT_EQ(written.outcome, c.outcome) << c.what;
        if (c.outcome == Outcome::Ok) {
            EXPECT_EQ(Entries(folder.Path()), std::set<std::string>{"boot.reg"}) << c.what;
        } else {
            // The planted entry still holds the name, and this is the error that reports it.
            EXPECT_EQ(written.error, EEXIST) << c.what;
            EXPECT_EQ(Entries(folder.Path()), before) << c.what;
            EXPECT_FALSE(std::filesystem::exists(folder / "made")) << c.what;
            if (std::filesystem::exists(folder / "victim")) {
                // The victim's text differs by row, "victim" behind the symbolic link and "x" for
                // the hard link, so the check is only that the new text did not reach it.
                EXPECT_NE(ReadFile(folder / "victim"), "new") << c.what;
            }
        }
    }
}

// A writer that is alive holds its file's lock: the next one waits for it a bounded time, and
// removes nothing of it.
TEST(FileReplacementTest, ALiveWritersFileIsWaitedForThenLeft) {
    TempFolder folder;
    const std::string target = folder / "boot.reg";
    // Tells the parent when the child is ready: the byte is sent only after Begin() succeeded, so
    // once the read returns, the child's file exists and is locked.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        FileReplacement file;
        if (file.Begin(target, 0644) != Outcome::Ok) ::_exit(3);
        [[maybe_unused]] ssize_t n = ::write(ready[1], "r", 1);
        ::pause();
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    const auto wait = LockWait();
    // Shortened to keep the test quick. The old wait is put back at the end, because the setting
    // outlives this test.
    SetLockWait(std::chrono::milliseconds(200));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(WriteWholeFile(target, "new").outcome, Outcome::Busy);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    // Giving up must not remove the file, as its writer is alive and could still commit it.
    EXPECT_TRUE(std::filesystem::exists(ReplacementNameFor(target)));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // Killed: its file is a leftover now, and the next write takes it away.
    EXPECT_EQ(WriteWholeFile(target, "new").outcome, Outcome::Ok);
    // SIGKILL gave the child no chance to clean up, so it is the second write that took over the
    // leftover and then renamed its own file into place.
    EXPECT_EQ(Entries(folder.Path()), std::set<std::string>{"boot.reg"});
    SetLockWait(wait);
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(FileReplacementTest, ANewFileOnlyWhereNothingHasTheName) {
    TempFolder folder;
    const std::string target = folder / "new.reg";
    FileReplacement file;
    // Begin() succeeds because the name is still free. The other file appears only afterwards, so
    // a check made in Begin() alone would miss it, and Commit() has to find it.
    ASSERT_EQ(file.Begin(target, 0644), Outcome::Ok);
    WriteFile(target, "made meanwhile");
    // With false as its first argument, Commit() does not replace an existing file, whereas the
    // default use elsewhere writes over the target.
    EXPECT_EQ(file.Commit(false, false), Outcome::Failed);
    EXPECT_EQ(file.Error(), EEXIST);
    EXPECT_EQ(ReadFile(target), "made meanwhile");
    // The replacement is gone although the object is still alive, so the failed Commit() removed
    // it and did not leave that to the destructor.
    EXPECT_EQ(Entries(folder.Path()), std::set<std::string>{"new.reg"});
}

// The replacement's name stays within the system's 255 bytes, and two long names that share
// their start still get names of their own.
TEST(FileReplacementTest, ALongNameGetsAReplacementNameThatFits) {
    TempFolder folder;
    // The names have 251 characters. With the leading dot and the 13 characters of ".kalviron-new"
    // they would reach 265, so they must be shortened. As they differ only in their last
    // character, cutting off the end would give both the same name.
    const std::string a = folder / (std::string(250, 'a') + "1");
    const std::string b = folder / (std::string(250, 'a') + "2");
    const std::string nameA = std::filesystem::path(ReplacementNameFor(a)).filename();
    EXPECT_LE(nameA.size(), 255u);
    EXPECT_NE(ReplacementNameFor(a), ReplacementNameFor(b));
    // The replacement lies in the target's own folder, since a rename works only within one file
    // system.
    EXPECT_EQ(ReplacementNameFor(folder / "boot.reg"), folder / ".boot.reg.kalviron-new");
    // A path without a folder must get none added, neither "./" nor "/".
    EXPECT_EQ(ReplacementNameFor("boot.reg"), ".boot.reg.kalviron-new");
    // The target's own long name is valid, so the write as a whole must work, not just the making
    // of the name.
    EXPECT_EQ(WriteWholeFile(a, "x").outcome, Outcome::Ok);
    EXPECT_EQ(ReadFile(a), "x");
}

}  // namespace

}  // namespace kalviron
