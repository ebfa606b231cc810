// SPDX-License-Identifier: MIT
// The "File" box end to end: the name dialog, the register file on disk, and every message.

#include "kalviron/dialog/file_buttons.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "dialog/dialog_harness.h"
#include "kalviron/dialog/t_nc_start_line.h"
#include "kalviron/framework/controls/message_box.h"
#include "kalviron/registers/register_fields.h"
#include "kalviron/registers/register_file.h"
#include "support/capabilities.h"
#include "support/register_file_cases.h"
#include "support/scoped_message_box_recorder.h"
#include "support/small_file_system.h"
#include "support/temp_folder.h"
#include "support/typed_utf8.h"

namespace kalviron {

namespace {

using namespace dialog_test;

// A chip whose every register byte differs, CCR1 only RPL (a file keeps no more of it).
ChipState Preset() {
    // Registers 0xCB and 0xCC show how a region is packed: 0x9B and 0xCF give the start 0x9BC and
    // the size code 15. Any further bit set in CCR1 would be lost on the way to the file, and the
    // comparisons with PresetRecord would fail.
    return ChipWith({{0xC0, 0x81},
                     {0xC1, 0x01},
                     {0xC5, 0x12},
                     {0xC6, 0x34},
                     {0xC8, 0x56},
                     {0xC9, 0x7A},
                     {0xCB, 0x9B},
                     {0xCC, 0xCF},
                     {0xCE, 0xFE},
                     {0xCF, 0x01}});
}

// The record a register file of the preset holds.
std::string PresetRecord() {
    // The signature is a counted string: the length 10 covers two escape characters and the eight
    // letters. The register bytes follow in the order of the chip state above.
    return Record(10, "\033\033KALVIRON",
                  {0x81, 0x01, 0x12, 0x34, 0x56, 0x7A, 0x9B, 0xCF, 0xFE, 0x01});
}

// Presses a button of the "File" box (they have no hot key) and answers the name dialog with
// `name` typed over the proposed one, then Enter. Without a name the proposal stays.
void FileWrite(ConfigDialogRun& run, std::optional<std::string_view> name = std::nullopt) {
    // Clicks and keys are queued here and take effect when Run plays the script, so calls made one
    // after another form one sequence. The click lands on the Write button.
    run.Click(54, 11);
    // An empty name differs from no name: typing nothing would leave the proposal in place, so
    // Backspace deletes the selected text instead.
    if (name) name->empty() ? run.Key(kbBack) : run.Text(*name);
    run.Key(kbEnter);
}
void FileRead(ConfigDialogRun& run, std::optional<std::string_view> name = std::nullopt) {
    // Row 9 holds the Read button; the name dialog is then answered as in FileWrite.
    run.Click(54, 9);
    if (name) name->empty() ? run.Key(kbBack) : run.Text(*name);
    run.Key(kbEnter);
}

bool SameValues(const TKVDialogRec& a, const TKVDialogRec& b) {
    // Leaves out the four list pointers, which are not values the user sets or a file holds.
    return a.Checks == b.Checks && a.NC1 == b.NC1 && a.Size1 == b.Size1 && a.NC2 == b.NC2 &&
           a.Size2 == b.Size2 && a.NC3 == b.NC3 && a.Size3 == b.Size3 && a.NC4 == b.NC4 &&
           a.Size4 == b.Size4;
}

TKVDialogRec ZeroRecord() {
    TKVDialogRec rec;
    // Goes through the conversion so that the list pointers are filled from NCSizes as well. Call
    // it while a run exists, since the run is what sets NCSizes.
    ToDialogRec(TKVRegs{}, rec);
    return rec;
}

class FileButtons : public ::testing::Test {
  protected:
    // Must be declared before the member below, which is built from its path. Members are
    // destroyed in reverse order, so the folder outlives the current-folder change. Plain names
    // typed in the tests resolve inside this folder.
    TempFolder folder;
    ScopedCurrentFolder here{folder.Path()};
};

TEST_F(FileButtons, WriteThenReadGivesBackEveryValue) {
    ASSERT_TRUE(here.Entered());
    ConfigDialogRun run(Preset());
    ScopedMessageBoxRecorder boxes;
    // Filled by probes while the script plays, so both records hold nothing useful until Run has
    // returned.
    TKVDialogRec before{};
    TKVDialogRec after{};
    run.Probe([&] { before = run.Data(); });
    FileWrite(run);  // the proposed KALVIRON.REG
    // Clears the dialog between writing and reading; without this step a Read that did nothing
    // would still leave the expected values.
    run.Probe([&] { run.Load(ZeroRecord()); });
    FileRead(run);
    run.Probe([&] { after = run.Data(); });
    run.Run();
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(ReadFile(folder / "KALVIRON.REG"), PresetRecord());  // exactly 31 bytes
    EXPECT_TRUE(SameValues(after, before));
    // The high digit of 0xCF ends the address begun by 0x9B, and the field shows the result with
    // three zeros added.
    EXPECT_EQ(after.NC3, 0x9BC);
    EXPECT_EQ(static_cast<TInputLine*>(run.Control(ctl::kStart[2]))->Data, "9BC000");
    EXPECT_TRUE(run.cpu.Lines().empty());  // the processor is never involved
}

TEST_F(FileButtons, NameDialogProposesTheDefaultAndTrimsButKeepsTheCase) {
    ConfigDialogRun run(Preset());
    ScopedMessageBoxRecorder boxes;
    run.Click(54, 11);
    // Runs between the click and the typing, while the name dialog is open and still shows the
    // proposal.
    run.Probe([&] {
        const std::string screen = run.Screen();
        EXPECT_NE(screen.find("CPU Register File"), std::string::npos) << screen;
        EXPECT_NE(screen.find("Filename to write dialog to:"), std::string::npos) << screen;
        EXPECT_NE(screen.find("KALVIRON.REG"), std::string::npos) << screen;
    });
    // The outer spaces must go, while the inner space and the small letters must survive into the
    // name on disk.
    run.Text("  Mixed Case.reg ");
    run.Key(kbEnter);
    run.Run();
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(ReadFile(folder / "Mixed Case.reg"), PresetRecord());
    EXPECT_FALSE(std::filesystem::exists(folder / "KALVIRON.REG"));
}

TEST_F(FileButtons, TypedNamesAreCodePage437AndReachTheSystemAsUtf8) {
    ConfigDialogRun run(Preset());
    ScopedMessageBoxRecorder boxes;
    FileWrite(run, "\x84\x94\x81.REG");  // a-, o- and u-umlaut in code page 437
    run.Run();
    EXPECT_EQ(boxes.Count(), 0u);
    // Each of the three single bytes typed becomes two bytes in UTF-8: 0x84 turns into C3 A4, 0x94
    // into C3 B6 and 0x81 into C3 BC.
    EXPECT_EQ(ReadFile(folder / "\xC3\xA4\xC3\xB6\xC3\xBC.REG"), PresetRecord());
}

// A character code page 437 has no form for, typed first over the proposed name, rings the
// bell and is not taken: the proposal stays selected, so the next letter replaces it.
TEST_F(FileButtons, ACharacterTheNameCannotHoldRingsTheBellAndIsNotTaken) {
    for (const char* foreign : {"\u20AC", "\u65E5", "\U0001F600"}) {
        SCOPED_TRACE(foreign);
        // The round before left this file behind; with it still there the over-write question
        // would come up and the box count would not be 0.
        std::filesystem::remove(folder / "uro.reg");
        ConfigDialogRun run(Preset());
        ScopedMessageBoxRecorder boxes;
        run.Click(54, 11);
        for (const TEvent& key : test_support::TypedUtf8(std::string(foreign) + "uro.reg")) {
            run.terminal.PushEvent(key);
        }
        run.Key(kbEnter);
        run.Run();
        // One bell for the whole character, although its UTF-8 form is three or four bytes long.
        EXPECT_EQ(run.terminal.BeepCount(), 1);
        EXPECT_EQ(boxes.Count(), 0u);
        EXPECT_EQ(ReadFile(folder / "uro.reg"), PresetRecord());
        EXPECT_FALSE(std::filesystem::exists(folder / "KALVIRON.REG"));
    }
}

TEST_F(FileButtons, ExistingFileIsReplacedOnlyAfterYes) {
    const std::string path = folder / "KALVIRON.REG";
    struct Case {
        const char* what;
        std::uint16_t key;  // the answer typed in the real question box
        bool replaced;
    };
    const Case cases[] = {
        {"Esc", kbEsc, false},
        {"No", 'n', false},
        {"Yes", 'y', true},
    };
    for (const Case& c : cases) {
        // Written anew in each round, as the answer Yes replaces the content.
        WriteFile(path, "old content");
        // No message box recorder here: the question must really be drawn, so that the probe can
        // find it on the screen and the key can answer it.
        ConfigDialogRun run(Preset());
        FileWrite(run);
        run.Probe([&] {
            EXPECT_NE(run.Screen().find("File exists!  Over-write?"), std::string::npos) << c.what;
        });
        run.Key(c.key);
        bool stillOpen = false;
        // Runs only if the script goes on after the answer, so it shows that the key closed the
        // question and not the configuration dialog.
        run.Probe([&] { stillOpen = true; });
        run.Run();
        EXPECT_TRUE(stillOpen) << c.what;
        EXPECT_EQ(ReadFile(path), c.replaced ? PresetRecord() : "old content") << c.what;
    }
    // A single entry in the folder means that neither the refused nor the accepted write left
    // another file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(FileButtons, NewFileIsWrittenWithoutAQuestion) {
    ConfigDialogRun run(Preset());
    ScopedMessageBoxRecorder boxes;
    FileWrite(run, "NEW.REG");
    run.Run();
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(ReadFile(folder / "NEW.REG"), PresetRecord());
}

TEST_F(FileButtons, CancellingTheNameDialogDoesNothing) {
    WriteFile(folder / "KALVIRON.REG", GoodRecord());
    struct Case {
        const char* what;
        int buttonRow;  // 9 Read, 11 Write
        std::function<void(ConfigDialogRun&)> cancel;
    };
    // The name dialog lies at (20, 5) on the desktop: its Cancel button at (25, 5), its close
    // icon at (3, 0) of it.
    auto clickInNameDialog = [](ConfigDialogRun& r, int x, int y) {
        // Counts from the desktop, because Click of the run counts from the corner of the
        // configuration dialog. Column 28 is three cells into the Cancel button.
        r.terminal.PushMouseClick(DeskTop->Origin + TPoint{20 + x, 5 + y});
    };
    const Case cases[] = {
        {"Read, Esc", 9, [](ConfigDialogRun& r) { r.Key(kbEsc); }},
        {"Write, Esc", 11, [](ConfigDialogRun& r) { r.Key(kbEsc); }},
        {"Read, Cancel", 9, [&](ConfigDialogRun& r) { clickInNameDialog(r, 28, 5); }},
        {"Write, Cancel", 11, [&](ConfigDialogRun& r) { clickInNameDialog(r, 28, 5); }},
        {"Write, close icon", 11, [&](ConfigDialogRun& r) { clickInNameDialog(r, 3, 0); }},
        {"Write, Tab to Cancel", 11,
         [](ConfigDialogRun& r) { r.Text("OTHER.REG"), r.Key(kbTab, 2), r.Key(kbSpace); }},
    };
    for (const Case& c : cases) {
        ConfigDialogRun run(Preset());
        ScopedMessageBoxRecorder boxes;
        TKVDialogRec before{};
        TKVDialogRec after{};
        run.Probe([&] { before = run.Data(); });
        run.Click(54, c.buttonRow);
        c.cancel(run);
        run.Probe([&] {
            after = run.Data();
            // The desktop's current view is the configuration dialog again only once the name
            // dialog has gone.
            EXPECT_EQ(DeskTop->Current, run.dialog.get()) << c.what << ": name dialog still open";
        });
        run.Run();
        EXPECT_EQ(boxes.Count(), 0u) << c.what;
        EXPECT_TRUE(SameValues(after, before)) << c.what;
        EXPECT_EQ(ReadFile(folder / "KALVIRON.REG"), GoodRecord()) << c.what;
        EXPECT_FALSE(std::filesystem::exists(folder / "OTHER.REG")) << c.what;
    }
}

TEST_F(FileButtons, WriteWithABadAddressShowsOnlyItsMessage) {
    ConfigDialogRun run(Preset());
    ScopedMessageBoxRecorder boxes;
    run.Key(kbAlt2);
    // 0x800 is 2048, so the address is valid hex but not on a 4K boundary.
    run.Text("000800");
    run.Click(54, 11);
    // The address is checked before a name is asked for, so the script must find the configuration
    // dialog still current after the click.
    run.Probe([&] { EXPECT_EQ(DeskTop->Current, run.dialog.get()) << "the name dialog opened"; });
    run.Run();
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text, kNot4KMessage);
    EXPECT_FALSE(std::filesystem::exists(folder / "KALVIRON.REG"));
}

// Every failure of the two commands in its situation: one error box, the dialog as it was.
TEST_F(FileButtons, EveryFailureShowsItsMessageAndChangesNothing) {
    // Three ways to spoil a record: one byte short of 31, a signature in small letters, and the
    // right letters under a length of 9 instead of 10.
    WriteFile(folder / "SHORT.REG", GoodRecord().substr(0, 30));
    WriteFile(folder / "WRONG.REG", Record(10, "\033\033kalviron"));
    WriteFile(folder / "LENGTH.REG", Record(9, "\033\033KALVIRON"));
    std::filesystem::create_directory(folder / "FOLDER");
    struct Case {
        const char* name;
        bool write;
        const char* message;
    };
    // A folder, a device or an empty name counts as not found when reading and as not creatable
    // when writing. A file that opens but holds a bad record gets the reading message instead.
    const Case cases[] = {
        {"MISSING.REG", false, kCannotFindFile},  {"", false, kCannotFindFile},
        {"FOLDER", false, kCannotFindFile},       {"/dev/null", false, kCannotFindFile},
        {"SHORT.REG", false, kErrorReadingFile},  {"WRONG.REG", false, kErrorReadingFile},
        {"LENGTH.REG", false, kErrorReadingFile}, {"", true, kErrorCreatingFile},
        {"FOLDER", true, kErrorCreatingFile},     {"NO/SUCH/FOLDER.REG", true, kErrorCreatingFile},
        {"/dev/full", true, kErrorCreatingFile},  // a device is never written as a file
    };
    for (const Case& c : cases) {
        ConfigDialogRun run(Preset());
        ScopedMessageBoxRecorder boxes;
        TKVDialogRec before{};
        TKVDialogRec after{};
        run.Probe([&] { before = run.Data(); });
        c.write ? FileWrite(run, c.name) : FileRead(run, c.name);
        run.Probe([&] { after = run.Data(); });
        run.Run();
        ASSERT_EQ(boxes.Count(), 1u) << c.name;
        EXPECT_EQ(boxes.Calls()[0].Text, c.message) << c.name;
        EXPECT_EQ(boxes.Calls()[0].Flags, mfError | mfOKButton) << c.name;
        EXPECT_TRUE(SameValues(after, before)) << c.name;
        // F is shared by the commands, so each failure path has to leave it closed, also where the
        // file had been opened before the record was refused.
        EXPECT_FALSE(F.IsOpen()) << c.name;
    }
    EXPECT_EQ(ReadFile(folder / "SHORT.REG"), GoodRecord().substr(0, 30));
    EXPECT_TRUE(std::filesystem::is_empty(folder / "FOLDER"));
}

// Root writes any file whatever its mode, so a file root may not write is an immutable one.
class ImmutableFile {
  public:
    explicit ImmutableFile(const std::string& path) {
        ::chmod(path.c_str(), 0444);
        // Removing the write permission is enough for an ordinary user. Where the file still opens
        // for writing, the immutable attribute is added and the opening tried again, so Ok reports
        // what was observed and not just that the calls succeeded.
        if (CannotOpenForWriting(path)) {
            ok_ = true;
            return;
        }
        immutable_.emplace(path);
        ok_ = immutable_->Ok() && CannotOpenForWriting(path);
    }
    // When false the file can still be written, and a test that needs a read-only file has to
    // skip.
    bool Ok() const { return ok_; }

  private:
    // Stays empty when the file mode alone was enough.
    std::optional<ScopedImmutable> immutable_;
    bool ok_ = false;
};

// The register-file cases every reader is tested on, through "Read": an accepted file replaces
// every value of the dialog; a refused one shows its one message and changes nothing.
TEST_F(FileButtons, ReadAcceptsOrRefusesEveryRegisterFileCaseWhole) {
    TKVRegs good;
    for (std::size_t i = 0; i < kKVRegisterMap.size(); ++i) {
        // Writes each good value through the map's member pointer, which needs the values to stand
        // in the same order as the map.
        good.*kKVRegisterMap[i].field = kGoodRegisters[i];
    }
    TKVDialogRec fromGood{};
    ToDialogRec(good, fromGood);  // the lists are not compared
    const char* notMadeReadOnly = nullptr;
    int n = 0;
    for (const RegisterFileCase& c : RegisterFileCases()) {
        const std::string name = "CASE" + std::to_string(++n) + ".REG";
        const std::string path = MakeRegisterFileCase(c, folder, name);
        // Declared outside the if so that the protection lasts until the end of the round, after
        // the dialog has tried the file.
        std::optional<ImmutableFile> readOnly;
        if (c.kind == RegisterFileCase::Kind::ReadOnly) {
            readOnly.emplace(path);
            if (!readOnly->Ok()) {
                // Noted instead of skipped at once: GTEST_SKIP leaves the test function, and the
                // cases that follow would not run.
                notMadeReadOnly = c.what;
                continue;
            }
        }
        ConfigDialogRun run(Preset());
        ScopedMessageBoxRecorder boxes;
        TKVDialogRec before{};
        TKVDialogRec after{};
        run.Probe([&] { before = run.Data(); });
        FileRead(run, name);
        run.Probe([&] { after = run.Data(); });
        run.Run();
        EXPECT_FALSE(F.IsOpen()) << c.what;
        if (c.accepted) {
            EXPECT_EQ(boxes.Count(), 0u) << c.what;
            EXPECT_TRUE(SameValues(after, fromGood)) << c.what;
            continue;
        }
        ASSERT_EQ(boxes.Count(), 1u) << c.what;
        // Cases made of plain bytes can be opened and fail on their content; the other refused
        // kinds already fail at the opening, which gives the other message.
        const bool opens = c.kind == RegisterFileCase::Kind::Bytes;
        EXPECT_EQ(boxes.Calls()[0].Text, opens ? kErrorReadingFile : kCannotFindFile) << c.what;
        EXPECT_TRUE(SameValues(after, before)) << c.what;
    }
    if (notMadeReadOnly != nullptr) {
        GTEST_SKIP() << notMadeReadOnly << ": no file here can be made unwritable for this process";
    }
}

TEST_F(FileButtons, ReadOnlyFileCannotBeFoundNorCreated) {
    const std::string path = folder / "RO.REG";
    WriteFile(path, GoodRecord());
    const ImmutableFile readOnly(path);
    if (!readOnly.Ok()) {
        GTEST_SKIP() << "no file here can be made unwritable for this process (root, and a file "
                        "system without the immutable attribute)";
    }
    ConfigDialogRun run(Preset());
    ScopedMessageBoxRecorder boxes;
    FileRead(run, "RO.REG");
    FileWrite(run, "RO.REG");  // not an existing file to it: no question, the create fails
    run.Run();
    // Exactly two boxes: an over-write question between them would make a third.
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(boxes.Calls()[0].Text, kCannotFindFile);
    EXPECT_EQ(boxes.Calls()[1].Text, kErrorCreatingFile);
    EXPECT_EQ(ReadFile(path), GoodRecord());
}

// A folder that takes no new file (immutable: root too is refused) around a file that may be
// written: File Write writes that file in place, with no message; a new name there still gets
// "Error creating file.".
TEST_F(FileButtons, FolderThatTakesNoNewFileStillTakesAWritableFile) {
    // Has to come before the folder is made immutable, which would refuse the new file.
    WriteFile(folder / "KALVIRON.REG", GoodRecord());
    const ScopedImmutable noNewFile(folder.Path());
    if (!noNewFile.Ok()) GTEST_SKIP() << "no folder here can be made immutable";
    ConfigDialogRun run(Preset());
    // The single scripted answer goes to the first box, the question; the error box for NEW.REG
    // comes second.
    ScopedMessageBoxRecorder boxes({cmYes});  // the over-write question
    FileWrite(run);
    FileWrite(run, "NEW.REG");
    run.Run();
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(boxes.Calls()[0].Text, kFileExists);
    EXPECT_EQ(boxes.Calls()[1].Text, kErrorCreatingFile);
    EXPECT_EQ(ReadFile(folder / "KALVIRON.REG"), PresetRecord());
    EXPECT_FALSE(std::filesystem::exists(folder / "NEW.REG"));
}

// The old file survives a write that fails half way, and no temporary file is left.
void ExpectFailedWriteKeepsTheOldFile(const std::string& folderPath) {
    // Expects the current folder to be folderPath, with a good KALVIRON.REG in it, and the caller
    // to have arranged that writing the new record fails.
    ConfigDialogRun run(Preset());
    ScopedMessageBoxRecorder boxes({cmYes});  // the over-write question
    FileWrite(run);
    run.Run();
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(boxes.Calls()[0].Text, kFileExists);
    EXPECT_EQ(boxes.Calls()[0].Flags, mfWarning | mfYesButton | mfNoButton);
    EXPECT_EQ(boxes.Calls()[1].Text, kErrorWritingFile);
    EXPECT_EQ(boxes.Calls()[1].Flags, mfError | mfOKButton);
    EXPECT_EQ(ReadFile(folderPath + "/KALVIRON.REG"), GoodRecord());
    for (const auto& e : std::filesystem::directory_iterator(folderPath)) {
        // Searching backwards from position 0 can match only at the start of the name, so this
        // tests for the prefix.
        EXPECT_EQ(e.path().filename().string().rfind(".kalviron", 0), std::string::npos)
            << e.path();
    }
}

TEST(FileButtonsFullDisk, FailedWriteOnAFullFileSystemKeepsTheOldFile) {
    // Uses no fixture, since the current folder must lie on the small disk and not in a temporary
    // folder.
    SmallFileSystem disk;
    if (!disk.Mounted()) GTEST_SKIP() << "no right to mount a small file system here";
    // The old file goes in first, while there is still room for it.
    WriteFile(disk / "KALVIRON.REG", GoodRecord());
    const int filler = ::open((disk / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(filler, 0);
    const std::string block(4096, 'f');
    // A partly written block still counts as progress, so the loop goes on until a write stores
    // nothing and the disk has no room left.
    while (::write(filler, block.data(), block.size()) > 0) {
    }
    ::close(filler);
    // Declared after the disk and so destroyed before it; a file system that holds a process's
    // current folder cannot be unmounted normally.
    ScopedCurrentFolder here(disk.Path());
    ASSERT_TRUE(here.Entered());
    ExpectFailedWriteKeepsTheOldFile(disk.Path());
}

TEST_F(FileButtons, FailedWriteBeyondTheFileSizeLimitKeepsTheOldFile) {
    WriteFile(folder / "KALVIRON.REG", GoodRecord());
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored the write returns an error, and the dialog can report it.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Ten bytes are fewer than the 31 of a record, so the write breaks off part way. The hard
    // limit is left alone, which lets the old soft limit be set again without special rights.
    small.rlim_cur = 10;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // A failed ASSERT inside the helper returns from the helper alone, so the limit and the signal
    // handling are still restored below.
    ExpectFailedWriteKeepsTheOldFile(folder.Path());
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
}

TEST_F(FileButtons, ASymbolicLinkStaysALinkToTheReplacedFile) {
    std::filesystem::create_directory(folder / "real");
    WriteFile(folder / "real/saved.reg", GoodRecord());
    ::chmod((folder / "real/saved.reg").c_str(), 0640);
    // The target is relative to the folder that holds the link, not to the current folder.
    std::filesystem::create_symlink("real/saved.reg", folder / "KALVIRON.REG");
    ConfigDialogRun run(Preset());
    ScopedMessageBoxRecorder boxes({cmYes});
    FileWrite(run);
    run.Run();
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text, kFileExists);
    // Renaming a new file onto the typed name would put a plain file in place of the link, so the
    // write has to follow the link to its target.
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "KALVIRON.REG"));
    EXPECT_EQ(ReadFile(folder / "real/saved.reg"), PresetRecord());
    struct stat info {};
    ASSERT_EQ(::stat((folder / "real/saved.reg").c_str(), &info), 0);
    // The mask removes the file type bits and keeps the permissions, which must still be those set
    // before the write.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

}  // namespace

}  // namespace kalviron
