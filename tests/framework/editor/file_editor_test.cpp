// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "framework/editor/editor_fixture.h"
#include "kalviron/framework/editor/t_edit_window.h"
#include "kalviron/framework/editor/t_file_editor.h"
#include "kalviron/framework/editor/t_indicator.h"
#include "kalviron/framework/editor/text_columns.h"
#include "kalviron/framework/views/t_draw_buffer.h"
#include "support/scoped_message_box_recorder.h"
#include "support/temp_folder.h"

namespace kalviron {

namespace {

// Runs the editor on real files in a temporary folder and checks what reaches the disk, the screen
// and the message boxes. Open() writes a file and loads it; the tests then mostly type through the
// terminal, save or ask to close, and read the file back in binary, so that no line end is
// translated on the way. A recorder catches the message boxes, except where the close question is
// answered in the real box.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class FileEditorTest : public EditorTest {
  protected:
    // The editor on a file of the folder with these bytes.
    void Open(const std::string& name, std::string_view bytes) {
        path = folder / name;
        WriteFile(path, bytes);
        // Load() takes no name, so FileName must be set before it is called.
        editor->FileName = path;
        ASSERT_TRUE(editor->Load());
    }

    // The folder belongs to the fixture, which gtest builds anew for each test, so no test sees
    // another's files.
    TempFolder folder;
    std::string path;
};

// Line ends and bytes that are not UTF-8 go back to the file as they came, edits and all.
TEST_F(FileEditorTest, SavingKeepsEveryByteAndLineEnd) {
    // The line "\xC3(\x80" has a lead byte with nothing to lead and a continuation byte on its
    // own; decoding and encoding it again would change it.
    const struct {
        const char* name;
        std::string bytes;
        std::string saved;  // after "+" typed at the start of the second line
    } cases[] = {
        {"CR LF", "one\r\ntwo\r\n", "one\r\n+two\r\n"},
        {"LF, no end at the end", "one\ntwo", "one\n+two"},
        {"mixed", "one\r\ntwo\nthree\r\n", "one\r\n+two\nthree\r\n"},
        {"not UTF-8", "\xFF\xFE\r\n\xC3(\x80\r\n", "\xFF\xFE\r\n+\xC3(\x80\r\n"},
        {"empty", "", "+"},
        {"tabs, wide and combining", "\t\xE6\x97\xA5\ne\xCC\x81\tx",
         "\t\xE6\x97\xA5\n+e\xCC\x81\tx"},
    };
    for (const auto& c : cases) {
        // Loading has to put the cursor back at the start, as the case before left it further on;
        // one Down then reaches the second line. The empty text has no second line, so its "+"
        // goes in at the start.
        Open("file.txt", c.bytes);
        Key(kbDown);
        Type("+");
        Key(kbF2);
        Run();
        EXPECT_EQ(ReadFile(path), c.saved) << c.name;
        EXPECT_FALSE(editor->Modified()) << c.name;
    }
}

// Undo after a save marks the text modified again; redo back to what was saved does not.
TEST_F(FileEditorTest, UndoAndRedoAcrossASave) {
    Open("file.txt", "one\n");
    Type("ab");
    Key(kbF2);
    Type("c");
    Run();
    ASSERT_EQ(ReadFile(path), "abone\n");
    // Modified is measured against the last save, not against what was loaded: "one\n" counts as
    // modified because the file holds "abone\n" by then.
    const struct {
        std::uint16_t key;
        const char* bytes;
        bool modified;
    } steps[] = {
        {kbCtrlZ, "abone\n", false},  // typing after the save is a step of its own
        {kbCtrlZ, "one\n", true},
        {kbCtrlY, "abone\n", false},
        {kbCtrlY, "abcone\n", true},
    };
    for (const auto& step : steps) {
        Key(step.key);
        Run();
        EXPECT_EQ(Bytes(), step.bytes);
        EXPECT_EQ(editor->Modified(), step.modified) << step.bytes;
        EXPECT_EQ(editor->Indicator->Modified, step.modified) << step.bytes;
    }
}

// What must not reach the terminal as it is takes one cell, drawn as the replacement character;
// the text around it stays in its columns.
TEST_F(FileEditorTest, InvalidBytesAndControlsShowAsTheReplacementCharacter) {
    // The expected cell is drawn with the same attribute, 0x07, as the graphemes below, so
    // comparing whole cells tells only the characters apart.
    TDrawBuffer replacement;
    replacement.MoveText(0, "\xEF\xBF\xBD", 0x07);
    const struct {
        const char* name;
        std::string grapheme;
        bool replaced;
    } cases[] = {
        {"a byte that is not UTF-8", "\xFF", true},
        {"a cut sequence", "\xE6\x97", true},
        {"a control", "\x01", true},
        {"a right-to-left override", "\xE2\x80\xAE", true},
        {"a letter", "\xC3\xA9", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShownAsReplacement(c.grapheme), c.replaced) << c.name;
        EXPECT_EQ(CellsOf(c.grapheme, 0), 1u) << c.name;
        TDrawBuffer b;
        PutGrapheme(b, 0, c.grapheme, 0x07, 1);
        EXPECT_EQ(b[0] == replacement[0], c.replaced) << c.name;
    }
    // The literal is split because a hex escape takes in every hex digit after it: "\xFFb" would
    // swallow the b, and "\x01c" the c.
    Open("file.txt",
         "a\xFF"
         "b\x01"
         "c");
    // Nine bytes make five cells: three letters of one byte and two replacement characters of
    // three.
    EXPECT_EQ(TextRow(0).substr(0, 9),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD"
              "c");
    const std::string row = TextRow(0);
    // Looked up by column, since bytes and columns differ here: b is byte 4 of the row but stands
    // in column 2.
    for (const auto& [column, letter] : {std::pair{0, 'a'}, {2, 'b'}, {4, 'c'}}) {
        EXPECT_EQ(run.terminal.Utf8Cells(At(column, 0).x, At(column, 0).y, 1),
                  std::string(1, letter))
            << row;
    }
}

// The file is replaced whole (a new file renamed over it), with its permissions.
TEST_F(FileEditorTest, SaveReplacesTheFileAtomicallyKeepingItsMode) {
    Open("file.txt", "old\n");
    // The mode is set explicitly, so the new file has to take it over from the old one.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    Type("new ");
    Run();
    EXPECT_TRUE(window->Indicator->Modified);
    ASSERT_TRUE(editor->Save());
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(ReadFile(path), "new old\n");
    // The mask drops the file type and keeps the permission, set-id and sticky bits.
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    // The old file still exists while the new one is written, so the two cannot share an inode
    // number.
    EXPECT_NE(after.st_ino, before.st_ino) << "renamed into place, not written over";
    EXPECT_TRUE(TemporaryFilesIn(folder.Path()).empty());
    EXPECT_FALSE(window->Indicator->Modified);
}

TEST_F(FileEditorTest, AFailedSaveIsToldAndTheTextStaysModified) {
    Open("file.txt", "text\n");
    Type("x");
    Run();
    // A folder stops the save for root too, which missing permissions would not.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);  // a folder in its place
    ScopedMessageBoxRecorder boxes;
    EXPECT_FALSE(editor->Save());
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.Calls()[0].Text.find("is not a regular file"), std::string::npos)
        << boxes.Calls()[0].Text;
    EXPECT_TRUE(editor->Modified());
}

TEST_F(FileEditorTest, WhatCannotBeLoadedIsAMessage) {
    WriteFile(folder / "locked", "x");
    ::chmod((folder / "locked").c_str(), 0);
    std::filesystem::create_directory(folder / "sub");
    // A plain open of a FIFO for reading waits for a writer, and none comes here, so a load that
    // tried it would hang the test.
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    // Larger than an editor takes, without the disk space: a file with a hole.
    { std::ofstream big(folder / "big"); }
    // One byte over the limit is the smallest size that must be refused.
    std::filesystem::resize_file(folder / "big", TFileEditor::kMaxFileSize + 1);
    // The last name holds an escape byte; the message spells it as the two characters \e, so the
    // name cannot send a control sequence to the terminal.
    const struct {
        std::string name;
        std::string message;
    } cases[] = {
        {folder / "missing", folder / "missing does not exist."},
        {folder / "sub", folder / "sub is a folder."},
        {folder / "big", folder / "big is too big to edit (more than 256 MiB)."},
        {"/dev/null", "/dev/null is not a regular file."},
        {folder / "fifo", folder / "fifo is not a regular file."},
        {folder / "bad\x1bname", folder / "bad\\ename does not exist."},
    };
    for (const auto& c : cases) {
        ScopedMessageBoxRecorder boxes;
        editor->FileName = c.name;
        EXPECT_FALSE(editor->Load()) << c.name;
        ASSERT_EQ(boxes.Count(), 1u) << c.name;
        EXPECT_EQ(boxes.Calls()[0].Text, c.message);
        EXPECT_EQ(editor->Bytes(), "");
    }
    // Root may read a file whatever its mode, so the locked file would open without a message.
    if (::geteuid() != 0) {
        ScopedMessageBoxRecorder boxes;
        editor->FileName = folder / "locked";
        EXPECT_FALSE(editor->Load());
        EXPECT_EQ(boxes.Calls().at(0).Text,
                  "Cannot open " + (folder / "locked") + ": Permission denied.");
    }
    ScopedMessageBoxRecorder boxes;
    // A file that cannot be loaded gives no window at all, only the one message.
    EXPECT_EQ(TEditWindow::Open(TRect(0, 0, 40, 12), folder / "sub", 2), nullptr);
    EXPECT_EQ(boxes.Count(), 1u);
}

// Closing a modified file asks, in the real box: Y saves, N lets it go, C and Esc keep it.
TEST_F(FileEditorTest, ClosingAModifiedFileAsksFirst) {
    const struct {
        const char* name;
        std::function<void(MemoryTerminal&)> answer;
        bool closes;
        std::string file;
    } cases[] = {
        {"yes", [](MemoryTerminal& t) { t.PushText("y"); }, true, "xtext\n"},
        {"no", [](MemoryTerminal& t) { t.PushText("n"); }, true, "text\n"},
        {"cancel", [](MemoryTerminal& t) { t.PushText("c"); }, false, "text\n"},
        {"esc", [](MemoryTerminal& t) { t.PushKey(kbEsc); }, false, "text\n"},
    };
    for (const auto& c : cases) {
        Open("file.txt", "text\n");
        EXPECT_TRUE(editor->Valid(cmClose)) << "nothing to ask while it is not modified";
        Type("x");
        Run();
        // The answer is queued first because Valid() runs the box itself and returns only when it
        // is closed.
        c.answer(run.terminal);
        run.Probe([] {});  // a run must end with the box closed
        std::string question;
        // Only the first screen is kept, as the box may be gone by a later event. The hook refers
        // to the local question, so it is taken off again before the loop body ends.
        run.app->OnEvent = [&](TEvent&) {
            if (question.empty()) question = run.Screen();
        };
        // Valid() only says whether closing may go on; the window stays, and the next case uses
        // the same editor.
        EXPECT_EQ(editor->Valid(cmClose), c.closes) << c.name;
        run.app->OnEvent = nullptr;
        EXPECT_NE(question.find("Save changes to " + path + "?"), std::string::npos) << question;
        EXPECT_EQ(ReadFile(path), c.file) << c.name;
        // Only "yes" leaves the text unmodified, because it saved. "no" allows the close but keeps
        // the flag, which the next Open() clears by loading.
        EXPECT_EQ(editor->Modified(), !c.closes || std::string(c.name) == "no") << c.name;
    }
}

TEST_F(FileEditorTest, QuittingAsksAsClosingDoes) {
    Open("file.txt", "text\n");
    Type("x");
    Run();
    // The recorder gives these answers in turn: Cancel stops the first quit and leaves the text
    // modified, so the second asks again and No lets it through.
    ScopedMessageBoxRecorder boxes({cmCancel, cmNo});
    EXPECT_FALSE(window->Valid(cmQuit));
    EXPECT_TRUE(window->Valid(cmQuit));
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(boxes.Calls()[0].Text, "Save changes to " + path + "?");
    EXPECT_EQ(boxes.Calls()[0].Flags, mfConfirmation | mfYesNoCancel);
}

TEST_F(FileEditorTest, SaveAsAsksForTheNameAndRetitlesTheWindow) {
    Open("file.txt", "text\n");
    // The text ends with a line end, so Down reaches the empty second line and "more" becomes a
    // last line without an end.
    Key(kbDown);
    Type("more");
    const std::string other = folder / "other.txt";
    run.terminal.PushEvent(TEvent::Command(cmSaveAs));
    Key(kbBack);  // the name shown first, selected: gone
    run.terminal.PushText(other);
    Key(kbEnter);
    Run();
    EXPECT_EQ(ReadFile(other), "text\nmore");
    // Saving under another name leaves the first file as it was.
    EXPECT_EQ(ReadFile(path), "text\n");
    EXPECT_EQ(editor->FileName, other);
    EXPECT_EQ(window->GetTitle(200), other);
    EXPECT_EQ(window->GetTitle(9), "other.txt") << "a long name shows its end";
    // The title is made from FileName alone, so no such file has to exist.
    editor->FileName = "/x/\xE6\x97\xA5\xE6\x9C\xAC.txt";
    EXPECT_EQ(window->GetTitle(8), "\xE6\x97\xA5\xE6\x9C\xAC.txt");
    // The limit counts columns: the whole name takes 2 + 2 + 4 = 8. With 7, only half of the first
    // character would fit, so it is dropped and 6 columns are used; with 5 the second goes the
    // same way.
    EXPECT_EQ(window->GetTitle(7), "\xE6\x9C\xAC.txt") << "never half a wide character";
    EXPECT_EQ(window->GetTitle(5), ".txt");
}

}  // namespace

}  // namespace kalviron
