// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/controls/controls_fixture.h"
#include "kalviron/framework/controls/folder_path.h"
#include "kalviron/framework/controls/folder_reader.h"
#include "kalviron/framework/controls/t_file_dialog.h"
#include "kalviron/framework/controls/t_file_list.h"
#include "kalviron/framework/controls/t_text_input_line.h"
#include "kalviron/framework/terminal/keys.h"
#include "support/capabilities.h"
#include "support/scoped_message_box_recorder.h"
#include "support/temp_folder.h"
#include "support/typed_utf8.h"

namespace kalviron {

namespace {

using test_support::TypedUtf8;

// The disk, but for the folders named here, which cannot be read (as a folder of mode 000 to
// anyone but root).
class DeniedFolders : public TFolderReader {
  public:
    // The folder is looked up in the set as an exact string, so a test must name it the way the
    // dialog does, as a full path without dots. A denied folder gives no entries and EACCES; any
    // other goes to the disk's own reader with its real result or error.
    TFolderListing List(const std::string& folder) const override {
        if (denied.contains(folder)) return {{}, EACCES};
        return DiskFolderReader().List(folder);
    }
    // The denied set plays no part here: a denied folder still counts as a folder, so the refusal
    // shows up only when it is listed.
    TPathKind KindOf(const std::string& path) const override {
        return DiskFolderReader().KindOf(path);
    }
    std::set<std::string> denied;
};

// The tests of the file dialog over a real temporary folder. A test first pushes its whole script
// of keys, clicks and checks, then Run() plays it in the modal loop, so the order of the pushes is
// the order in which things happen.
class FileDialogTest : public ::testing::Test {
  protected:
    FileDialogTest() {
        term.SetExhaustionHandler([] {});
        app = std::make_unique<ControlsApp>(term);
        std::filesystem::create_directory(temp / "A");
        std::filesystem::create_directory(temp / "b");
        // The names mix upper and lower case and one has no ending, so that sorting and filtering
        // both show in the lists the tests expect.
        for (const char* name : {"z.txt", "a.md", "c.txt", "B.TXT", "notes"})
            WriteFile(temp / name, "x");
    }

    // An empty Folder stands for the temporary folder. The dialog gets the reader as a plain
    // pointer, so a test declares its reader before the dialog and the dialog is destroyed first.
    std::unique_ptr<TFileDialog> Make(TFileDialogOptions options,
                                      const TFolderReader* reader = nullptr) {
        if (options.Folder.empty()) options.Folder = temp.Path();
        return std::make_unique<TFileDialog>(TRect(0, 0, 60, 20), options, reader);
    }
    // The test keeps ownership of the dialog and only lends it to the desktop, so Chosen() can
    // still be read after the run.
    std::uint16_t Run(TFileDialog& dialog) { return DeskTop->ExecView(&dialog); }
    // Each check is paired with one probe command by order alone, so the two pushes belong
    // together. The function runs later, inside Run(): what it captures by reference must live
    // until then.
    void Check(std::function<void()> check) {
        app->Probes.push_back(std::move(check));
        term.PushEvent(TEvent::Command(test_support::kProbeCommand));
    }
    void Type(std::string_view utf8) {
        for (const TEvent& e : TypedUtf8(utf8)) term.PushEvent(e);
    }
    void Key(std::uint16_t key, int times = 1) {
        for (int i = 0; i < times; ++i) term.PushKey(key);
    }
    // Reads the list itself rather than the screen, so it also works on a dialog that has not run
    // yet.
    static std::vector<std::string> Shown(TFileDialog& dialog) {
        std::vector<std::string> shown;
        for (int i = 0; i < dialog.List()->Range; ++i)
            shown.push_back(dialog.List()->GetText(i, 80));
        return shown;
    }
    // A row of a view as the screen shows it, once the dialog runs on the desktop.
    std::string Text(const TView& view, int row) const {
        // The width is counted in screen cells, not in bytes or characters: a wide character takes
        // two of them.
        const TPoint at = view.MakeGlobal({0, row});
        return term.Utf8Cells(at.x, at.y, view.Size.x);
    }
    // Names are resolved as the dialog resolves them, so Path(".") is the temporary folder itself
    // and not a path ending in a dot.
    std::string Path(std::string_view name) const { return ResolvePath(temp.Path(), name); }
    // The message boxes shown so far are `count`, the last of them saying `text`.
    void ExpectBoxes(std::size_t count, const std::string& text) {
        // The count must be at least 1, as the next line reads the last call. On a mismatch the
        // assertion leaves only this helper, and the test goes on.
        ASSERT_EQ(boxes.Count(), count);
        EXPECT_EQ(boxes.Calls().back().Text, text);
    }
    // Esc ends the script: the dialog is cancelled, every check was reached.
    void Cancel(TFileDialog& dialog) {
        Key(kbEsc);
        EXPECT_EQ(Run(dialog), cmCancel);
        EXPECT_TRUE(app->Probes.empty());
    }
    std::string Denied(std::string_view name) const {
        return "Cannot read the folder " + Path(name) + ": Permission denied.";
    }

    // Members are destroyed from the last to the first: the application goes before the terminal
    // it was built on, and the folder goes last.
    TempFolder temp;
    MemoryTerminal term{{80, 25}};
    std::unique_ptr<ControlsApp> app;
    ScopedMessageBoxRecorder boxes;
};

TEST_F(FileDialogTest, ListsUpThenFoldersThenFilteredFilesSorted) {
    auto dialog = Make({.Filter = "*.txt; *.md"});
    // The filter is case-sensitive and applies to files only: B.TXT and notes drop out, while the
    // folders stay.
    EXPECT_EQ(Shown(*dialog),
              (std::vector<std::string>{"../", "A/", "b/", "a.md", "c.txt", "z.txt"}));
    EXPECT_EQ(dialog->Folder(), Path("."));
    EXPECT_EQ(dialog->NameLine()->Text(), "*.txt; *.md") << "the filter, to type over";
    EXPECT_EQ(dialog->Current, dialog->NameLine()) << "the name line has the focus";

    auto all = Make({});
    // Files sort without regard to case: B.TXT stands between a.md and c.txt, where plain byte
    // order would put it first.
    EXPECT_EQ(Shown(*all), (std::vector<std::string>{"../", "A/", "b/", "a.md", "B.TXT", "c.txt",
                                                     "notes", "z.txt"}));
    // The entries are passed in directly, so the root of the real disk is not read.
    EXPECT_EQ(ListedEntries("/", {{"etc", true}, {"x", false}}, TFileFilter("*")),
              (std::vector<TFolderEntry>{{"etc", true}, {"x", false}}))
        << "no way up from the root";
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(FileDialogTest, NamesThatAreNotUtf8ShowEscapedAndOpenByTheirBytes) {
    // The byte FF never occurs in UTF-8. The escape ends before the "n", which is no hexadecimal
    // digit.
    const std::string bad = "bad\xFFname.txt";
    WriteFile(temp / bad, "x");
    WriteFile(temp / "tab\tname.txt", "x");
    WriteFile(temp / "日本.txt", "x");
    auto dialog = Make({.Filter = "*.txt"});
    const std::vector<std::string> shown = Shown(*dialog);
    EXPECT_EQ(shown, (std::vector<std::string>{"../", "A/", "b/", "bad\\xffname.txt", "c.txt",
                                               "tab\\tname.txt", "z.txt", "日本.txt"}));
    TFileList* list = dialog->List();
    Check([&] {
        // Row 7 is the last of the eight entries. One blank, two characters of two cells and four
        // cells of ".txt" make 9, and blanks fill the rest of the row.
        EXPECT_EQ(Text(*list, 7),
                  " 日本.txt" + std::string(static_cast<std::size_t>(list->Size.x - 9), ' '))
            << "two cells a wide character, the list's edge where it was";
    });
    // On to the name that is not UTF-8: its real bytes are what the dialog gives back.
    term.PushEvent(TEvent::Key(kbTab));
    // The list starts on "../" in row 0, so three steps pass A/ and b/ and land on the escaped
    // name in row 3.
    Key(kbDown, 3);
    Check([&] {
        EXPECT_NE(term.Utf8Screen().find("bad\\xffname.txt"), std::string::npos);
        EXPECT_EQ(dialog->NameLine()->Text(), bad) << "a focused file goes to the name line";
    });
    Key(kbEnter);
    EXPECT_EQ(Run(*dialog), cmOK);
    EXPECT_EQ(dialog->Chosen(), Path(bad));
    EXPECT_TRUE(app->Probes.empty());
}

TEST_F(FileDialogTest, AWideNameTooLongForTheListIsCutAtAWholeCharacter) {
    std::string name;
    for (int i = 0; i < 30; ++i) name += "日";
    WriteFile(temp / (name + ".long"), "x");
    auto dialog = Make({.Filter = "*.long"});
    const TFileList* list = dialog->List();
    ASSERT_EQ(list->Size.x, 40);
    // Row 3 comes after the three folder entries. Of the 40 cells one is the leading blank; 19
    // characters fill 38 more, and a twentieth would need two cells where one is left, so that
    // cell stays blank. Each character is 3 bytes long, hence 19 * 3 bytes.
    Check([&] { EXPECT_EQ(Text(*list, 3), " " + name.substr(0, 19 * 3) + " "); });
    Cancel(*dialog);
}

TEST_F(FileDialogTest, TypingANameAndEnterChoosesIt) {
    struct Case {
        const char* typed;
        std::string chosen;
    };
    std::filesystem::create_directory(temp / "A/deep");
    WriteFile(temp / "A/deep/x.txt", "x");
    for (const Case& c : {Case{"c.txt", Path("c.txt")}, Case{"A/deep/x.txt", Path("A/deep/x.txt")},
                          Case{"./A/../notes", Path("notes")}}) {
        SCOPED_TRACE(c.typed);
        // Each run ends on its own Enter with the script used up, so the keys of the next case
        // reach the next dialog.
        auto dialog = Make({});
        Type(c.typed);
        Key(kbEnter);
        EXPECT_EQ(Run(*dialog), cmOK);
        EXPECT_EQ(dialog->Chosen(), c.chosen);
    }
    auto absolute = Make({});
    Type(Path("z.txt"));
    Key(kbEnter);
    EXPECT_EQ(Run(*absolute), cmOK);
    EXPECT_EQ(absolute->Chosen(), Path("z.txt"));
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(FileDialogTest, RunFileDialogGivesThePathOrNothing) {
    // RunFileDialog() returns only when its dialog has closed, so the keys must be queued before
    // the call.
    Type("c.txt");
    Key(kbEnter);
    EXPECT_EQ(RunFileDialog({.Folder = temp.Path()}), Path("c.txt"));
    Key(kbEsc);
    EXPECT_EQ(RunFileDialog({.Folder = temp.Path()}), std::nullopt);
    const TFileDialog tiny(TRect(0, 0, 10, 5), {.Folder = temp.Path()});
    EXPECT_EQ(tiny.Size, (TPoint{36, 12})) << "too small to lay out: the least that holds it";
}

TEST_F(FileDialogTest, AMissingFileIsToldAndTheDialogStays) {
    auto dialog = Make({});
    Type("nothing.txt");
    Key(kbEnter);
    Check([&] {
        ExpectBoxes(1, "There is no file " + Path("nothing.txt") + ".");
        EXPECT_TRUE(dialog->Chosen().empty());
        EXPECT_EQ(dialog->NameLine()->Text(), "nothing.txt");
    });
    // The Esc reaches the same dialog, which shows that the missing file did not close it.
    Cancel(*dialog);
}

TEST_F(FileDialogTest, EntersFoldersFromTheListAndTheNameLine) {
    WriteFile(temp / "A/in-a.txt", "x");
    auto dialog = Make({});
    term.PushEvent(TEvent::Key(kbTab));  // to the list
    Key(kbDown);                         // A/
    Key(kbEnter);
    Check([&] {
        EXPECT_EQ(dialog->Folder(), Path("A"));
        EXPECT_EQ(Shown(*dialog), (std::vector<std::string>{"../", "in-a.txt"}));
        EXPECT_NE(term.Utf8Screen().find(Path("A")), std::string::npos) << "the folder shown";
    });
    // In the new folder the list is back on its first row, so Enter alone goes up.
    Key(kbEnter);  // ../
    Check([&] { EXPECT_EQ(dialog->Folder(), Path(".")); });
    term.PushEvent(TEvent::Key(kbShiftTab));  // back to the name line
    Type("b");
    Key(kbEnter);
    Check([&] {
        EXPECT_EQ(dialog->Folder(), Path("b"));
        EXPECT_EQ(dialog->NameLine()->Text(), "*") << "a folder typed gives the line back";
    });
    Type("..");
    Key(kbEnter);
    Check([&] { EXPECT_EQ(dialog->Folder(), Path(".")); });
    Cancel(*dialog);
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(FileDialogTest, ADoubleClickEntersAFolderOrChoosesAFile) {
    WriteFile(temp / "A/in-a.txt", "x");
    auto dialog = Make({});
    // The dialog goes on the desktop once it runs: the list's row 1 on the screen.
    const TPoint row1 = DeskTop->MakeGlobal(dialog->List()->MakeGlobal({2, 1}));
    term.PushMouseClick(row1, true);  // A/
    Check([&] { EXPECT_EQ(dialog->Folder(), Path("A")); });
    // The same spot now shows another listing: in A, row 0 is "../" and row 1 is the file.
    term.PushMouseClick(row1, true);  // in-a.txt
    EXPECT_EQ(Run(*dialog), cmOK);
    EXPECT_EQ(dialog->Chosen(), Path("A/in-a.txt"));
    EXPECT_TRUE(app->Probes.empty());
}

TEST_F(FileDialogTest, APatternTypedBecomesTheFilter) {
    WriteFile(temp / "A/x.md", "x");
    WriteFile(temp / "A/y.txt", "x");
    auto dialog = Make({.Filter = "*.txt"});
    Type("*.md");
    Key(kbEnter);
    Check([&] {
        EXPECT_EQ(dialog->Filter().Text(), "*.md");
        EXPECT_EQ(Shown(*dialog), (std::vector<std::string>{"../", "A/", "b/", "a.md"}));
    });
    // A folder in front of the pattern is entered first and only the last part becomes the filter,
    // so x.md is left out and the name line shows the pattern without "A/".
    Type("A/*.txt");
    Key(kbEnter);
    Check([&] {
        EXPECT_EQ(dialog->Folder(), Path("A"));
        EXPECT_EQ(Shown(*dialog), (std::vector<std::string>{"../", "y.txt"}));
        EXPECT_EQ(dialog->NameLine()->Text(), "*.txt");
    });
    Cancel(*dialog);
}

TEST_F(FileDialogTest, AFolderThatCannotBeReadIsAMessageNotAMove) {
    DeniedFolders reader;
    reader.denied.insert(Path("A"));
    std::filesystem::create_directory(temp / "gone");
    auto dialog = Make({}, &reader);
    term.PushEvent(TEvent::Key(kbTab));
    Key(kbDown);  // A/
    Key(kbEnter);
    Check([&] {
        ExpectBoxes(1, Denied("A"));
        EXPECT_EQ(dialog->Folder(), Path("."));
        // A folder that vanished after it was listed.
        std::filesystem::remove(temp / "gone");
    });
    // The failed move left the list on A/ in row 1; two steps pass b/ and reach gone/ in row 3.
    // That folder is not in the denied set, so the error told is the disk's own.
    Key(kbDown, 2);  // gone/
    Key(kbEnter);
    Check([&] {
        ExpectBoxes(2, "Cannot read the folder " + Path("gone") + ": No such file or directory.");
        EXPECT_EQ(dialog->Folder(), Path("."));
    });
    Cancel(*dialog);
}

TEST_F(FileDialogTest, StartingInAFolderThatCannotBeReadSaysSoAndOffersTheWayUp) {
    DeniedFolders reader;
    reader.denied.insert(Path("A"));
    // The listing failed, yet "../" is there, and the parent is not denied, so Enter on it works.
    // The check after the move still finds a single box.
    auto dialog = Make({.Folder = Path("A")}, &reader);
    EXPECT_EQ(Shown(*dialog), (std::vector<std::string>{"../"}));
    term.PushEvent(TEvent::Key(kbTab));
    Key(kbEnter);
    Check([&] {
        ExpectBoxes(1, Denied("A"));
        EXPECT_EQ(dialog->Folder(), Path("."));
    });
    Cancel(*dialog);
}

// Root reads a folder of mode 000 all the same: the disk's reader is tried in a child that gave
// up the permission overrides, as any user is.
TEST(DiskFolderReader, AFolderOfMode000CannotBeRead) {
    TempFolder temp;
    const std::string closed = temp / "closed";
    ASSERT_EQ(::mkdir(closed.c_str(), 0), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child gives up its overrides for itself alone; the parent keeps them for the other
    // tests. It leaves by _exit so that no destructor runs there and removes the folder the parent
    // still uses. Exit code 2 means the overrides could not be dropped, 1 a wrong answer from the
    // reader, 0 success.
    if (child == 0) {
        if (!DropPermissionOverrides()) ::_exit(2);
        const TFolderListing listing = DiskFolderReader().List(closed);
        // Looking up a name needs search permission on its folder, so whether x exists cannot be
        // told: the kind is Unreadable, not missing.
        const bool kindUnreadable =
            DiskFolderReader().KindOf(closed + "/x") == TPathKind::Unreadable;
        ::_exit(listing.Error == EACCES && kindUnreadable ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit code to read, so this comes first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(FileDialogTest, SaveAsksBeforeReplacingAndNeedsTheFolder) {
    // An empty message means that no box may appear, an empty chosen path that the dialog accepted
    // nothing.
    struct Case {
        const char* typed;
        std::vector<std::uint16_t> answers;
        std::string message;  // the one box shown, if any
        std::string chosen;
    };
    const Case cases[] = {
        {"new.txt", {}, "", Path("new.txt")},
        {"c.txt", {cmYes}, "Replace " + Path("c.txt") + "?", Path("c.txt")},
        {"c.txt", {cmNo}, "Replace " + Path("c.txt") + "?", ""},
        {"nowhere/new.txt", {}, "There is no folder " + Path("nowhere") + ".", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The recorder is shared by the cases, so it is emptied for each count to start from zero.
        boxes.Clear();
        for (std::uint16_t answer : c.answers) boxes.QueueAnswer(answer);
        auto dialog = Make({.Mode = TFileDialogMode::Save, .Name = "proposed.txt"});
        EXPECT_EQ(dialog->NameLine()->Text(), "proposed.txt");
        // The typed text replaces the proposed name: the path expected is new.txt, with nothing of
        // proposed.txt left in it.
        Type(c.typed);
        Key(kbEnter);
        // The refused cases push no Esc, so their run ends with the script. The test therefore
        // judges by Chosen() and not by the command returned.
        Run(*dialog);
        EXPECT_EQ(dialog->Chosen(), c.chosen);
        if (c.message.empty()) {
            EXPECT_TRUE(boxes.Calls().empty());
        } else {
            ExpectBoxes(1, c.message);
        }
    }
}

// Paths are worked out from their text alone, so none of these folders has to exist. For "/a" and
// "./b/./../c" the dots drop out, ".." takes b away again and "/a/c" is left. An absolute name
// ignores the folder, and ".." at the root stays at the root.
TEST(FolderPath, ResolvesByName) {
    struct Case {
        const char* folder;
        const char* name;
        const char* path;
    };
    for (const Case& c :
         {Case{"/a/b", "c", "/a/b/c"}, Case{"/a/b", "../c", "/a/c"}, Case{"/a", "/x//y/", "/x/y"},
          Case{"/", "..", "/"}, Case{"/a", "./b/./../c", "/a/c"}, Case{"/a/b", "../..", "/"}}) {
        EXPECT_EQ(ResolvePath(c.folder, c.name), c.path) << c.folder << " + " << c.name;
    }
    EXPECT_EQ(ParentFolder("/a/b"), "/a");
    EXPECT_EQ(ParentFolder("/"), "/");
    EXPECT_EQ(LastName("/a/b\xFF"), "b\xFF");
}

}  // namespace

}  // namespace kalviron
