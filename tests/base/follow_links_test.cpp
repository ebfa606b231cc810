// SPDX-License-Identifier: MIT
#include "kalviron/base/follow_links.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "kalviron/base/file_replacement.h"
#include "support/temp_folder.h"

namespace kalviron {

namespace {

TEST(FollowLinksTest, LinksAreFollowedFromTheirOwnFolderToTheFileTheyReach) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "sub");
    WriteFile(folder / "file", "x");
    std::filesystem::create_symlink("../file", folder / "sub/relative");
    std::filesystem::create_symlink(folder / "sub/relative", folder / "absolute");
    std::filesystem::create_symlink("loop", folder / "loop");
    EXPECT_EQ(FollowLinks(folder / "absolute"), folder / "sub/../file");
    EXPECT_EQ(FollowLinks(folder / "file"), folder / "file");
    EXPECT_EQ(FollowLinks(folder / "missing"), folder / "missing");
    EXPECT_EQ(FollowLinks(folder / "loop"), folder / "loop");
}

// In a sticky folder that anyone may write, another user's link is not followed (nor written
// through: WriteWholeFile then replaces the link, never the file it names); the user's own
// link and the folder owner's are, and so is anyone's in a folder that is not both.
TEST(FollowLinksTest, AnotherUsersLinkInASharedFolderIsNotFollowed) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to give links to other users";
    constexpr uid_t kOwner = 4321;
    constexpr uid_t kOther = 4322;
    struct Case {
        const char* what;
        mode_t folderMode;
        uid_t linkOwner;
        bool followed;
    };
    const Case cases[] = {
        {"another user's, in a shared folder", 01777, kOther, false},
        {"the folder owner's", 01777, kOwner, true},
        {"the running user's", 01777, 0, true},
        {"another user's, in a folder anyone may write that is not sticky", 0777, kOther, true},
        {"another user's, in a sticky folder only its owner may write", 01755, kOther, true},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string shared = folder / "shared";
        std::filesystem::create_directory(shared);
        ASSERT_EQ(::chown(shared.c_str(), kOwner, kOwner), 0);
        ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
        const std::string victim = folder / "victim";
        WriteFile(victim, "victim");
        const std::string link = shared + "/out";
        std::filesystem::create_symlink(victim, link);
        ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
        EXPECT_EQ(MayFollowLink(link), c.followed) << c.what;
        EXPECT_EQ(FollowLinks(link), c.followed ? victim : link) << c.what;
        // Reached through a link of the user's own, it is the same.
        std::filesystem::create_symlink(link, folder / "mine");
        EXPECT_EQ(FollowLinks(folder / "mine"), c.followed ? victim : link) << c.what;

        // Not followed, the link is replaced, or the system refuses it too.
        const WholeFileWrite written = WriteWholeFile(link, "written");
        EXPECT_EQ(ReadFile(victim), c.followed ? "written" : "victim") << c.what;
        if (c.followed) {
            EXPECT_EQ(written.outcome, FileReplacement::Outcome::Ok) << c.what;
            EXPECT_TRUE(std::filesystem::is_symlink(link)) << c.what;
        }
    }
}

}  // namespace

}  // namespace kalviron
