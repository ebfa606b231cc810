// SPDX-License-Identifier: MIT
#include "kalviron/framework/help/help_file_search.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/current_folder.h"
#include "support/temp_folder.h"

namespace kalviron {

namespace {

namespace fs = std::filesystem;

// A fresh current folder with two search folders beside it, "data" and "bin", each place
// holding KALVIRON.HLP as a file, as a folder, or not at all.
class HelpFileSearchTest : public test_support::InFreshFolderTest {
  protected:
    enum class Entry { None, File, Folder };

    // The folder is created even for Entry::None, so that case means an existing folder without
    // the file. Put only adds; whatever an earlier call left under the name has to be removed
    // first.
    void Put(const fs::path& folder, Entry entry) {
        fs::create_directories(folder);
        if (entry == Entry::File) WriteFile(folder / "KALVIRON.HLP", "help");
        if (entry == Entry::Folder) fs::create_directory(folder / "KALVIRON.HLP");
    }
    // The explicit file is empty, so the folders are what counts, in the order data, then bin. The
    // current folder is not in the list: FindHelpFile looks there by itself.
    HelpFileSearch Search() const { return {"", {data_, bin_}}; }

    // Relative on purpose: it works because the fixture makes its fresh folder the current one.
    const fs::path here_ = ".";
    const fs::path data_ = fs::path(Folder().Path()) / "share" / "kalviron";
    const fs::path bin_ = fs::path(Folder().Path()) / "bin";
};

TEST_F(HelpFileSearchTest, TheFirstPlaceWithAReadableFileWins) {
    struct Case {
        const char* name;
        Entry here, data, bin;
        std::string expected;  // relative to the current folder
    };
    const Case cases[] = {
        {"the current folder first", Entry::File, Entry::File, Entry::File, "KALVIRON.HLP"},
        {"then the data folder", Entry::None, Entry::File, Entry::File,
         "share/kalviron/KALVIRON.HLP"},
        {"then the executable's folder", Entry::None, Entry::None, Entry::File, "bin/KALVIRON.HLP"},
        {"a folder of that name is passed over", Entry::Folder, Entry::Folder, Entry::File,
         "bin/KALVIRON.HLP"},
        {"nowhere: the bare name", Entry::None, Entry::None, Entry::None, "KALVIRON.HLP"},
        {"only folders of that name: the bare name", Entry::Folder, Entry::None, Entry::Folder,
         "KALVIRON.HLP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share the same three folders. Without this, the file put in the current folder
        // by the first case would still win in the second, which expects the data folder.
        // remove_all takes a file or a folder and accepts a missing one.
        for (const fs::path& place : {here_, data_, bin_}) fs::remove_all(place / "KALVIRON.HLP");
        Put(here_, c.here);
        Put(data_, c.data);
        Put(bin_, c.bin);
        const std::string found = FindHelpFile("KALVIRON.HLP", Search());
        // A hit in a listed folder comes back with that folder in front, while a hit in the
        // current folder and no hit at all both give the bare name. So "bin/KALVIRON.HLP" gets the
        // test folder's path and "KALVIRON.HLP" stays as it is.
        const std::string expected =
            c.expected == "KALVIRON.HLP" ? c.expected : (Folder().Path() + "/" + c.expected);
        EXPECT_EQ(found, expected);
    }
}

TEST_F(HelpFileSearchTest, AnExplicitFileWinsEvenWhenItIsMissing) {
    // Both files would be found by a search, so getting the missing path back shows that the
    // explicit file is not checked for existence.
    Put(here_, Entry::File);
    Put(bin_, Entry::File);
    HelpFileSearch search = Search();
    search.ExplicitFile = "/nowhere/MY.HLP";
    EXPECT_EQ(FindHelpFile("KALVIRON.HLP", search), "/nowhere/MY.HLP");
}

TEST_F(HelpFileSearchTest, ANameWithAFolderIsOpenedAsGiven) {
    // A search that dropped the folder part of the name would find this file and fail both checks.
    Put(bin_, Entry::File);
    EXPECT_EQ(FindHelpFile("sub/KALVIRON.HLP", Search()), "sub/KALVIRON.HLP");
    EXPECT_EQ(FindHelpFile("/abs/KALVIRON.HLP", Search()), "/abs/KALVIRON.HLP");
}

// Sets or unsets one environment variable for a test, and restores it.
class ScopedVariable {
  public:
    // Only the pointer to the name is kept, so the name must outlive this object; the tests pass
    // literals.
    ScopedVariable(const char* name, const char* value) : name_(name) {
        // The old value is copied before the change, because setenv and unsetenv may invalidate
        // the text getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedVariable() {
        // The optional tells a variable that was empty from one that was not set, so each is put
        // back as it was.
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, at the end of its own life.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(InstalledHelpSearch, TheProgramsOwnDataFolderBesideTheExecutablesThenItsOwnFolder) {
    // The link leads to the running test program, so the expected folders follow from wherever it
    // was built: /x/bin/test gives /x/bin and /x/share.
    const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
    const fs::path share = bin.parent_path() / "share";
    // A value in the environment of whoever runs the tests would otherwise turn up as the explicit
    // file.
    ScopedVariable unset("KV_TEST_HELP", nullptr);
    struct Case {
        const char* dataFolder;
        std::vector<fs::path> expected;
    };
    const Case cases[] = {
        {"kalviron", {share / "kalviron", bin}},
        {"form-demo", {share / "form-demo", bin}},
        {"", {bin}},  // no data folder: beside the executable alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataFolder);
        const HelpFileSearch search = InstalledHelpSearch(c.dataFolder, "KV_TEST_HELP");
        EXPECT_EQ(search.ExplicitFile, "");
        EXPECT_EQ(search.Folders, c.expected);
    }
}

TEST(InstalledHelpSearch, TheVariableNamesTheExplicitFile) {
    {
        // The inner block ends this setting, and restores the variable, before the empty one below
        // is made.
        ScopedVariable set("KV_TEST_HELP", "/opt/help/MINE.HLP");
        EXPECT_EQ(InstalledHelpSearch("kalviron", "KV_TEST_HELP").ExplicitFile,
                  "/opt/help/MINE.HLP");
        EXPECT_EQ(InstalledHelpSearch("kalviron").ExplicitFile, "") << "no variable, none read";
    }
    ScopedVariable empty("KV_TEST_HELP", "");
    EXPECT_EQ(InstalledHelpSearch("kalviron", "KV_TEST_HELP").ExplicitFile, "") << "empty is unset";
}

}  // namespace

}  // namespace kalviron
