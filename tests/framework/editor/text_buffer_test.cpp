// SPDX-License-Identifier: MIT
#include "kalviron/framework/editor/text_buffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <utility>

#include "kalviron/framework/editor/edit_history.h"

namespace kalviron {

namespace {

// A file's bytes come back exactly, whatever they hold.
TEST(EditorTextBuffer, BytesComeBackAsTheyWere) {
    const struct {
        const char* name;
        std::string bytes;
        std::size_t lines;
    } cases[] = {
        {"empty", "", 1},
        {"no line end at the end", "a\nb", 2},
        {"a line end at the end", "a\nb\n", 3},
        {"CR LF", "a\r\nb\r\n", 3},
        {"mixed, line by line", "a\r\nb\nc\r\n", 4},
        {"a lone CR stays in its line", "a\rb\n", 2},
        {"a CR at the very end", "a\r", 1},
        {"bytes that are not UTF-8", "\xFF\xFE\x80x\xC3(\n\xE6\x97", 2},
        {"NUL bytes", std::string("a\0b\n", 4), 2},
    };
    for (const auto& c : cases) {
        const TTextBuffer text(c.bytes);
        EXPECT_EQ(text.Bytes(), c.bytes) << c.name;
        EXPECT_EQ(text.LineCount(), c.lines) << c.name;
    }
    EXPECT_EQ(TTextBuffer("x\r\ny").Line(0), "x") << "the CR is the line end's, not the text's";
}

TEST(EditorTextBuffer, InsertAndEraseKeepEachLinesEnd) {
    TTextBuffer text("ab\r\ncd\nef");
    EXPECT_EQ(text.NewLineEnd(), "\r\n") << "the first line's";
    // Enter in the middle of the LF line: its end stays after its rest.
    TTextPos after = text.Insert({1, 1}, "\r\n");
    EXPECT_EQ(after, (TTextPos{2, 0}));
    EXPECT_EQ(text.Bytes(), "ab\r\nc\r\nd\nef");
    // Several lines at once, in the middle of a line.
    after = text.Insert({0, 1}, "1\n2\r\n3");
    EXPECT_EQ(after, (TTextPos{2, 1}));
    EXPECT_EQ(text.Bytes(), "a1\n2\r\n3b\r\nc\r\nd\nef");
    // Erasing across lines gives back exactly what went.
    EXPECT_EQ(text.Erase({2, 1}, {0, 1}), "1\n2\r\n3") << "in either order";
    EXPECT_EQ(text.Bytes(), "ab\r\nc\r\nd\nef");
    EXPECT_EQ(text.Erase({1, 1}, {2, 0}), "\r\n");
    EXPECT_EQ(text.Bytes(), "ab\r\ncd\nef");
    EXPECT_EQ(text.Erase({1, 2}, {5, 9}), "\nef") << "an end past the text is its end";
    EXPECT_EQ(text.Bytes(), "ab\r\ncd");
    EXPECT_EQ(text.End(), (TTextPos{1, 2}));
    EXPECT_EQ(TTextBuffer("x").NewLineEnd(), "\n");
}

// The offset in `bytes` of a position, lines split as the buffer splits them.
std::size_t OffsetIn(const std::string& bytes, TTextPos at) {
    std::size_t offset = 0;
    for (std::size_t line = 0; line < at.Line; ++line) offset = bytes.find('\n', offset) + 1;
    return offset + at.Byte;
}

// Many changes, on lines read from the file and on lines made since, agree with the same
// changes made to the bytes themselves.
TEST(EditorTextBuffer, ChangesAgreeWithTheBytes) {
    std::string bytes = "first\r\nsecond line\n\nfourth \xE6\x97\xA5\r\nlast";
    TTextBuffer text(bytes);
    const std::string_view pieces[] = {"a", "\xC3\xA9", "\n", "\r\n", "x\ny\r\nz", ""};
    std::uint32_t seed = 7;
    auto next = [&seed](std::size_t n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<std::size_t>((seed >> 8) % n);
    };
    auto somewhere = [&] {
        const std::size_t line = next(text.LineCount());
        return TTextPos{line, next(text.Line(line).size() + 1)};
    };
    for (int step = 0; step < 2000; ++step) {
        TTextPos from = somewhere();
        if (next(2) == 0) {
            const std::string_view piece = pieces[next(std::size(pieces))];
            EXPECT_EQ(text.Insert(from, piece), TTextBuffer::PositionAfter(from, piece));
            bytes.insert(OffsetIn(bytes, from), piece);
        } else {
            TTextPos to = somewhere();
            if (to < from) std::swap(from, to);
            const std::size_t begin = OffsetIn(bytes, from);
            const std::size_t end = OffsetIn(bytes, to);
            EXPECT_EQ(text.Erase(from, to), bytes.substr(begin, end - begin)) << "step " << step;
            bytes.erase(begin, end - begin);
        }
        ASSERT_EQ(text.Bytes(), bytes) << "step " << step;
    }
}

TEST(EditorTextBuffer, WidthBoundCoversTabs) {
    TTextBuffer text("ab\n\t\tc");
    EXPECT_GE(text.WidthBound(), 17u);
    text.Insert({0, 2}, std::string(40, 'x'));
    EXPECT_GE(text.WidthBound(), 42u);
}

// Every step undone gives the text before it and redone the text after it, however the steps
// were made.
TEST(EditorEditHistory, UndoAndRedoWalkTheWholeChain) {
    TTextBuffer text("one\r\ntwo");
    TEditHistory history;
    std::vector<std::string> states{text.Bytes()};
    auto change = [&](TTextPos from, TTextPos to, std::string inserted) {
        std::string removed = text.Erase(from, to);
        const TTextPos end = text.Insert(from, inserted);
        history.Record({from, removed, inserted}, from, end, TEditHistory::Kind::Other);
        states.push_back(text.Bytes());
    };
    change({0, 3}, {0, 3}, "!");
    change({0, 0}, {1, 1}, "");
    change({0, 1}, {0, 1}, "a\r\nb\nc");
    change({0, 0}, text.End(), "all new");
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        ASSERT_TRUE(history.CanUndo());
        history.Undo(text);
        EXPECT_EQ(text.Bytes(), states[i - 1]) << "undo to state " << i - 1;
    }
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.Modified());
    for (std::size_t i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(history.CanRedo());
        history.Redo(text);
        EXPECT_EQ(text.Bytes(), states[i]) << "redo to state " << i;
    }
    EXPECT_TRUE(history.Modified());
    history.MarkSaved();
    EXPECT_FALSE(history.Modified());
    history.Undo(text);
    EXPECT_TRUE(history.Modified()) << "away from what was saved";
    // A new change drops what could be redone.
    change({0, 0}, {0, 0}, "x");
    EXPECT_FALSE(history.CanRedo());
    EXPECT_TRUE(history.Modified()) << "the saved state cannot come back";
}

}  // namespace

}  // namespace kalviron
