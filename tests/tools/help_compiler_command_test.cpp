// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "help_compiler.h"
#include "help_source_file.h"
#include "kalviron/framework/help/help_file.h"
#include "kalviron/framework/help/help_topic.h"
#include "kalviron/framework/streams/t_dos_stream.h"
#include "support/kalviron_process.h"
#include "support/temp_folder.h"

namespace kalviron {

namespace {

constexpr char kGoodSource[] =
    ".topic Index = 0\nHello, {keys:Keys}.\n\n.topic Keys = 7\nTab moves.\n";
constexpr char kBadSource[] = ".topic Index = 0\nsee {x:Missing}\n";

// What a name is: its type, its device numbers, its bytes; equal before and after means the
// compiler left it as it was.
std::string Describe(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return "absent";
    std::ostringstream out;
    out << std::oct << (st.st_mode & S_IFMT) << std::dec << " " << st.st_rdev << " " << st.st_ino;
    if (S_ISREG(st.st_mode)) out << " " << ReadFile(path);
    return out.str();
}

std::size_t Lines(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

class HelpCompilerCommandTest : public ::testing::Test {
  protected:
    int Run(std::vector<std::string> args) {
        err_.str("");
        return RunHelpCompiler(args, err_);
    }
    // The program itself, as a build runs it.
    KalvironRun RunProgram(std::vector<std::string> args, KalvironOptions options = {}) const {
        options.binary = KALVIRON_HELPC_BINARY;
        options.args = std::move(args);
        options.folder = dir_.Path();
        return RunKalviron(options);
    }
    std::string Source(const char* text = kGoodSource) const {
        WriteFile(dir_ / "help.txt", text);
        return dir_ / "help.txt";
    }
    std::string Err() const { return err_.str(); }

    TempFolder dir_;
    std::ostringstream err_;
};

TEST_F(HelpCompilerCommandTest, WritesAFileTheReaderOpens) {
    const std::string output = dir_ / "HELP.HLP";
    ASSERT_EQ(Run({Source(), output}), 0) << Err();
    EXPECT_EQ(Err(), "");
    EXPECT_TRUE(TemporaryFilesIn(dir_.Path()).empty());

    RegisterHelpFile();
    auto* stream = new TDosStream(output, stOpenRead);
    THelpFile file(stream);
    ASSERT_EQ(stream->Status, stOk);
    const auto index = file.GetTopic(0);
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->Paragraphs()[0].Text, "Hello, keys.");
    EXPECT_EQ(index->CrossRefs()[0].Target, 7);
    const auto keys = file.GetTopic(7);
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->Paragraphs()[0].Text, "Tab moves.");
    EXPECT_EQ(file.GetTopic(1), nullptr);
}

// A new file replaces the old one whole and keeps its mode, and its owner when root replaces
// it; a symbolic link as the output writes the file it leads to and stays a link.
TEST_F(HelpCompilerCommandTest, ReplacesTheOutputAndFollowsALinkToIt) {
    const std::string output = dir_ / "HELP.HLP";
    WriteFile(output, "an older file");
    ASSERT_EQ(::chmod(output.c_str(), 0640), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(output.c_str(), 4321, 4322), 0);
    }
    std::filesystem::create_symlink("HELP.HLP", dir_ / "link.hlp");
    ASSERT_EQ(Run({Source(), dir_ / "link.hlp"}), 0) << Err();
    EXPECT_TRUE(std::filesystem::is_symlink(dir_ / "link.hlp"));
    EXPECT_TRUE(ReadFile(output).starts_with("KVHF"));
    struct stat st {};
    ASSERT_EQ(::stat(output.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    if (root) {
        EXPECT_EQ(std::pair(st.st_uid, st.st_gid), std::pair(4321u, 4322u));
    }
    EXPECT_TRUE(TemporaryFilesIn(dir_.Path()).empty());
}

TEST_F(HelpCompilerCommandTest, AFaultySourceFailsAndLeavesTheOutputAsItWas) {
    const std::string source = Source(kBadSource);
    const std::string output = dir_ / "HELP.HLP";
    WriteFile(output, "an older file");
    EXPECT_EQ(Run({source, output}), 1);
    EXPECT_NE(Err().find(source + ":2: error: unknown topic 'Missing'"), std::string::npos)
        << Err();
    EXPECT_NE(Err().find("1 error; " + output + " not written\n"), std::string::npos) << Err();
    EXPECT_EQ(ReadFile(output), "an older file");
    EXPECT_TRUE(TemporaryFilesIn(dir_.Path()).empty());
}

TEST_F(HelpCompilerCommandTest, BadArgumentsAndUnreadableFilesEndWithCode2) {
    EXPECT_EQ(Run({}), 2);
    EXPECT_NE(Err().find("usage: kalviron-helpc SOURCE OUTPUT"), std::string::npos);
    EXPECT_EQ(Run({dir_ / "missing.txt", dir_ / "out.hlp"}), 2);
    EXPECT_EQ(Err(),
              dir_ / "missing.txt: error: cannot read the file: No such file or directory\n");
    EXPECT_EQ(Run({Source(), dir_ / "no-such-folder/out.hlp"}), 2);
    EXPECT_EQ(Err(), dir_ /
                         "no-such-folder/out.hlp: error: cannot write the help file: No such "
                         "file or directory\n");
}

// An output that is there and is not a regular file is refused whatever the source, in one
// line, and left exactly as it was: copies of device nodes (root only), a FIFO, a socket, a
// folder, and a link to one of them.
TEST_F(HelpCompilerCommandTest, AnOutputThatIsNotARegularFileIsRefusedAndLeftAsItWas) {
    struct Node {
        const char* name;
        mode_t mode;
        dev_t device;
    };
    std::vector<Node> nodes = {{"fifo", S_IFIFO | 0666, 0}};
    if (::geteuid() == 0) {
        nodes.push_back({"null", S_IFCHR | 0666, makedev(1, 3)});
        nodes.push_back({"full", S_IFCHR | 0666, makedev(1, 7)});
    }
    std::vector<std::string> outputs;
    for (const Node& node : nodes) {
        ASSERT_EQ(::mknod((dir_ / node.name).c_str(), node.mode, node.device), 0) << node.name;
        outputs.push_back(dir_ / node.name);
    }
    std::filesystem::create_directory(dir_ / "folder");
    outputs.push_back(dir_ / "folder");
    std::filesystem::create_symlink("fifo", dir_ / "to-fifo");
    outputs.push_back(dir_ / "to-fifo");
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = dir_ / "socket";
    if (sock >= 0 && socketPath.size() < sizeof address.sun_path) {
        socketPath.copy(address.sun_path, socketPath.size());
        if (::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            outputs.push_back(socketPath);
        }
    }
    for (const char* text : {kGoodSource, kBadSource}) {
        const std::string source = Source(text);
        for (const std::string& output : outputs) {
            const std::string before = Describe(output);
            EXPECT_EQ(Run({source, output}), 2) << output;
            EXPECT_EQ(Err(), output + ": error: not a regular file; it is left as it is\n");
            EXPECT_EQ(Describe(output), before) << output;
        }
    }
    if (sock >= 0) ::close(sock);
    EXPECT_TRUE(TemporaryFilesIn(dir_.Path()).empty());
}

// The output is the source by its name, another path to it, a hard link or a symbolic link:
// refused before anything is written, the source kept.
TEST_F(HelpCompilerCommandTest, TheSourceIsNeverTheOutput) {
    const std::string source = Source();
    std::filesystem::create_hard_link(source, dir_ / "hard.hlp");
    std::filesystem::create_symlink("help.txt", dir_ / "soft.hlp");
    const std::string outputs[] = {source, dir_ / "./help.txt", dir_ / "hard.hlp",
                                   dir_ / "soft.hlp"};
    for (const std::string& output : outputs) {
        EXPECT_EQ(Run({source, output}), 2) << output;
        EXPECT_EQ(Err(), output + ": error: is the source file; nothing is written\n");
        EXPECT_EQ(ReadFile(source), kGoodSource) << output;
    }
    EXPECT_TRUE(std::filesystem::is_symlink(dir_ / "soft.hlp"));
    EXPECT_TRUE(TemporaryFilesIn(dir_.Path()).empty());
}

// A source that is not a regular file is refused at once: a copy of /dev/zero would be read
// without end, a FIFO without a writer would be waited on for ever.
TEST_F(HelpCompilerCommandTest, ASourceThatIsNotARegularFileIsRefused) {
    std::vector<std::string> sources;
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    sources.push_back(dir_ / "fifo");
    if (::geteuid() == 0) {
        ASSERT_EQ(::mknod((dir_ / "zero").c_str(), S_IFCHR | 0666, makedev(1, 5)), 0);
        sources.push_back(dir_ / "zero");
    }
    std::filesystem::create_directory(dir_ / "folder");
    sources.push_back(dir_ / "folder");
    for (const std::string& source : sources) {
        const KalvironRun run = RunProgram({source, "OUT.HLP"});
        EXPECT_FALSE(run.timedOut) << source;
        EXPECT_EQ(run.exitCode, 2) << source;
        EXPECT_EQ(run.err, source + ": error: not a regular file\n");
        EXPECT_FALSE(std::filesystem::exists(dir_ / "OUT.HLP"));
    }
}

// A regular source larger than a help file holds is refused before it is read: here a sparse
// file, which takes no room on the disk.
TEST_F(HelpCompilerCommandTest, ASourceLargerThanTheFormatHoldsIsRefusedUnread) {
    const std::string source = dir_ / "huge.txt";
    WriteFile(source, ".topic A = 1\nx\n");
    ASSERT_EQ(::truncate(source.c_str(), static_cast<off_t>(kMaxHelpSourceSize + 1)), 0);
    const KalvironRun run = RunProgram({source, "OUT.HLP"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err,
              source + ": error: larger than the 4294967295 bytes a help source may have\n");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "OUT.HLP"));
}

// A file-size limit makes the write fail like any other: exit code 2, not SIGXFSZ, and neither
// a partial file nor a temporary one is left; the older file stays.
TEST_F(HelpCompilerCommandTest, AFileSizeLimitIsAWriteErrorThatLeavesNothingPartial) {
    const std::string source = Source();
    WriteFile(dir_ / "HELP.HLP", "an older file");
    KalvironOptions options;
    options.limits = {{RLIMIT_FSIZE, 64}};
    const KalvironRun run = RunProgram({source, "HELP.HLP"}, options);
    ASSERT_FALSE(run.setUpFailed);
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "HELP.HLP: error: cannot write the help file: File too large\n");
    EXPECT_EQ(ReadFile(dir_ / "HELP.HLP"), "an older file");
    EXPECT_TRUE(TemporaryFilesIn(dir_.Path()).empty());
}

// Run as root, the compiler does not write through another user's link in a shared folder
// such as /tmp, which could send the help file over any file of the system.
TEST_F(HelpCompilerCommandTest, AnotherUsersLinkInASharedFolderIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to give a link to another user";
    const std::string shared = dir_ / "shared";
    std::filesystem::create_directory(shared);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    WriteFile(dir_ / "victim", "root's file");
    const std::string link = shared + "/HELP.HLP";
    std::filesystem::create_symlink(dir_ / "victim", link);
    ASSERT_EQ(::lchown(link.c_str(), 4321, 4321), 0);
    const std::string before = Describe(link);
    EXPECT_EQ(Run({Source(), link}), 2);
    EXPECT_EQ(Err(), link +
                         ": error: a symbolic link of another user in a folder that anyone may "
                         "write; it is not followed\n");
    EXPECT_EQ(ReadFile(dir_ / "victim"), "root's file");
    EXPECT_EQ(Describe(link), before);
    EXPECT_TRUE(TemporaryFilesIn(shared).empty());
}

// Run by someone who may not write the output (root without its overrides here, as any other
// user), in a folder they may write: the file is refused, not removed nor replaced.
TEST_F(HelpCompilerCommandTest, AnOutputTheUserMayNotWriteIsRefusedNotRemoved) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to drop its permission overrides";
    const std::string output = dir_ / "HELP.HLP";
    WriteFile(output, "root's file");
    ASSERT_EQ(::chmod(output.c_str(), 0444), 0);
    ASSERT_EQ(::chmod(dir_.Path().c_str(), 0777), 0);
    for (const char* text : {kGoodSource, kBadSource}) {
        KalvironOptions options;
        options.withoutPermissionOverrides = true;
        options.notWritable = output;
        const KalvironRun run = RunProgram({Source(text), output}, options);
        ASSERT_FALSE(run.setUpFailed);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, output + ": error: cannot write the help file: Permission denied\n");
        EXPECT_EQ(ReadFile(output), "root's file");
    }
    EXPECT_TRUE(TemporaryFilesIn(dir_.Path()).empty());
}

// Past the limits of the format is a fault of the source (exit code 1, at its line), not a
// failure to write.
TEST_F(HelpCompilerCommandTest, ALimitOfTheFormatIsAFaultOfTheSource) {
    std::string topics;
    for (std::size_t i = 0; i <= kMaxHelpTopics; ++i) {
        topics += ".topic T" + std::to_string(i) + " = " + std::to_string(i) + "\nx\n";
    }
    std::string big = ".topic Big = 1\n";
    for (int i = 0; i < 17; ++i) big += std::string(kMaxHelpParagraphText, 'a') + "\n\n";
    const std::pair<std::string, std::string> cases[] = {
        {topics, ":131071: error: more than 65535 topics"},
        {big, ":1: error: topic 'Big' takes "},
    };
    for (const auto& [text, fault] : cases) {
        const std::string source = Source(text.c_str());
        EXPECT_EQ(Run({source, dir_ / "HELP.HLP"}), 1) << fault;
        EXPECT_TRUE(Err().starts_with(source + fault)) << Err();
        EXPECT_EQ(Lines(Err()), 2u) << Err();
        EXPECT_FALSE(std::filesystem::exists(dir_ / "HELP.HLP"));
    }
}

// Whatever has the temporary file's name and is not a leftover of a killed run (a link; a file
// of another user, made as root) is left alone, and the message names it, not the output.
TEST_F(HelpCompilerCommandTest, WhatHasTheTemporaryNameIsLeftAndNamed) {
    const std::string source = Source();
    const std::string temp = dir_ / ".HELP.HLP.kalviron-new";
    std::vector<std::pair<std::string, std::function<void()>>> blockers = {
        {"a link", [&] { std::filesystem::create_symlink("help.txt", temp); }}};
    if (::geteuid() == 0) {
        blockers.emplace_back("another user's file", [&] {
            WriteFile(temp, "theirs");
            ASSERT_EQ(::chown(temp.c_str(), 4321, 4321), 0);
        });
    }
    for (const auto& [what, make] : blockers) {
        make();
        const std::string before = Describe(temp);
        EXPECT_EQ(Run({source, dir_ / "HELP.HLP"}), 2) << what;
        EXPECT_EQ(Err(), dir_ / "HELP.HLP: error: cannot write the help file: " + temp +
                             " is in the way, and is not a leftover this run may remove\n")
            << what;
        EXPECT_EQ(Describe(temp), before) << what;
        EXPECT_FALSE(std::filesystem::exists(dir_ / "HELP.HLP")) << what;
        std::filesystem::remove(temp);
    }
}

// Past the faults shown, the summary tells how many there are in all.
TEST_F(HelpCompilerCommandTest, ManyFaultsShowTheFirstAndCountThemAll) {
    std::string text = ".topic A = 1\n";
    for (int i = 0; i < 150; ++i) text += "x }\n";
    const std::string source = Source(text.c_str());
    EXPECT_EQ(Run({source, "OUT.HLP"}), 1);
    EXPECT_EQ(Lines(Err()), kMaxHelpErrorsShown + 1) << Err();
    EXPECT_TRUE(Err().ends_with(source + ":101: error: '}' without '{' (write '}}' for a brace)\n"
                                         "150 errors, the first 100 shown; OUT.HLP not written\n"))
        << Err();
}

// Names from outside reach the terminal escaped: controls, and what would reorder the line.
TEST_F(HelpCompilerCommandTest, NamesInMessagesAreShownEscaped) {
    const std::string source = dir_ / "\x1B[2Jhelp\xE2\x80\xAEtxt.hlp";
    const std::string shown = dir_ / "\\e[2Jhelp\\xe2\\x80\\xaetxt.hlp";
    WriteFile(source, kBadSource);
    const std::string output = dir_ / "OUT\xE2\x81\xA6.HLP";
    const std::string outputShown = dir_ / "OUT\\xe2\\x81\\xa6.HLP";
    EXPECT_EQ(Run({source, output}), 1);
    EXPECT_TRUE(Err().starts_with(shown + ":2: error: unknown topic")) << Err();
    EXPECT_TRUE(Err().ends_with("1 error; " + outputShown + " not written\n")) << Err();
    EXPECT_EQ(Run({source + "x", output}), 2);
    EXPECT_EQ(Err(), shown + "x: error: cannot read the file: No such file or directory\n");
    EXPECT_EQ(Run({source, source}), 2);
    EXPECT_EQ(Err(), shown + ": error: is the source file; nothing is written\n");
}

}  // namespace

}  // namespace kalviron
