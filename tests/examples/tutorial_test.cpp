// SPDX-License-Identifier: MIT
// The tutorial's chapters (docs/tutorial.md, docs/tutorial-editor.md) cannot drift from the
// programs they teach: every code block in them is a run of whole lines of the example source
// that the sentence before it names, "... in `examples/tutorial/member_form.cpp`:". The examples
// themselves are built with everything and their tests run in ctest
// (tutorial.FormOnAMemoryTerminal, tutorial.EditorOnAMemoryTerminal).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace kalviron {

namespace {

namespace fs = std::filesystem;

#ifdef KALVIRON_SOURCE_DIR
const fs::path kRoot = KALVIRON_SOURCE_DIR;
#else
const fs::path kRoot;
#endif

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Whether `block` is a run of consecutive whole lines of `source`.
bool IsRunOf(const std::vector<std::string>& block, const std::vector<std::string>& source) {
    if (block.empty() || block.size() > source.size()) return false;
    for (std::size_t start = 0; start + block.size() <= source.size(); ++start) {
        if (std::equal(block.begin(), block.end(), source.begin() + static_cast<long>(start)))
            return true;
    }
    return false;
}

// What is wrong with a tutorial `markdown` whose examples lie under `root`, one line each:
// a code block not named by the line before it, naming a file outside examples/ or one that
// does not hold it; an indented code block (only fenced blocks are checked); a fence left open.
std::vector<std::string> TutorialFaults(const std::string& markdown, const fs::path& root) {
    static const std::regex caption(R"(`(examples/[^`]+)`:\s*$)");
    std::vector<std::string> faults;
    const std::vector<std::string> lines = SplitLines(markdown);
    std::string lastText;  // the last non-blank line outside a block
    bool previousBlank = true;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::string where = "line " + std::to_string(i + 1) + ": ";
        if (line.rfind("```", 0) != 0) {
            if (line.rfind("    ", 0) == 0 || line.rfind("\t", 0) == 0) {
                if (previousBlank) faults.push_back(where + "an indented code block");
            }
            previousBlank = line.find_first_not_of(" \t") == std::string::npos;
            if (!previousBlank) lastText = line;
            continue;
        }
        std::vector<std::string> block;
        std::size_t end = i + 1;
        while (end < lines.size() && lines[end].rfind("```", 0) != 0) block.push_back(lines[end++]);
        if (end == lines.size()) {
            faults.push_back(where + "a code block that is never closed");
            break;
        }
        std::smatch m;
        if (!std::regex_search(lastText, m, caption)) {
            faults.push_back(where + "a code block whose source is not named before it");
        } else if (const fs::path source = root / m[1].str(); !fs::is_regular_file(source)) {
            faults.push_back(where + "no such example: " + m[1].str());
        } else if (!IsRunOf(block, SplitLines(ReadFile(source)))) {
            faults.push_back(where + "a code block that is not in " + m[1].str());
        }
        i = end;
        lastText.clear();
        previousBlank = true;
    }
    return faults;
}

class TutorialTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_FALSE(kRoot.empty()) << "the source folder was not given"; }
};

TEST_F(TutorialTest, EveryCodeBlockIsWordForWordInTheExampleItNames) {
    for (const char* chapter : {"docs/tutorial.md", "docs/tutorial-editor.md"}) {
        SCOPED_TRACE(chapter);
        const std::string tutorial = ReadFile(kRoot / chapter);
        ASSERT_FALSE(tutorial.empty());
        int blocks = 0;
        for (const std::string& line : SplitLines(tutorial)) blocks += line.rfind("```", 0) == 0;
        EXPECT_GE(blocks / 2, 10) << "the tutorial shows its program";
        const std::vector<std::string> faults = TutorialFaults(tutorial, kRoot);
        for (const std::string& fault : faults) ADD_FAILURE() << chapter << ", " << fault;
    }
}

struct FaultCase {
    const char* name;
    std::string markdown;
    std::string fault;  // "" when there is none
};

TEST_F(TutorialTest, TheCheckFindsEveryKindOfDrift) {
    const std::string named = "From `examples/tutorial/main.cpp`:\n\n";
    const FaultCase cases[] = {
        {"lines of the source", named + "```cpp\nint main() {\n    std::string error;\n```\n", ""},
        {"a line changed", named + "```cpp\nint main() {\n    std::string mistake;\n```\n",
         "line 3: a code block that is not in examples/tutorial/main.cpp"},
        {"lines out of order", named + "```cpp\n    std::string error;\nint main() {\n```\n",
         "line 3: a code block that is not in examples/tutorial/main.cpp"},
        {"no source named", "Some code:\n\n```cpp\nint main() {\n```\n",
         "line 3: a code block whose source is not named before it"},
        {"a source outside examples", "In `src/base/char_set.h`:\n```cpp\n#pragma once\n```\n",
         "line 2: a code block whose source is not named before it"},
        {"a missing example", "In `examples/tutorial/gone.cpp`:\n```cpp\nx\n```\n",
         "line 2: no such example: examples/tutorial/gone.cpp"},
        {"an empty block", named + "```cpp\n```\n",
         "line 3: a code block that is not in examples/tutorial/main.cpp"},
        {"an indented block", "Text.\n\n    int main() {}\n", "line 3: an indented code block"},
        {"a fence left open", named + "```cpp\nint main() {\n",
         "line 3: a code block that is never closed"},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> faults = TutorialFaults(c.markdown, kRoot);
        if (c.fault.empty()) {
            EXPECT_TRUE(faults.empty()) << faults.front();
        } else {
            EXPECT_EQ(faults, std::vector<std::string>{c.fault});
        }
    }
}

}  // namespace

}  // namespace kalviron
