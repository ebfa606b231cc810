// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "regs-tool/regs_tool_fixture.h"

namespace kalviron {

namespace {

using nlohmann::json;

// The match is on a whole line, not a substring. That is how ShowDecodesChosenImages shows that a
// field is not flagged: a line "  CCR1[7:1]  00  (set; ...)" contains "  CCR1[7:1]  00" but does
// not equal it.
bool HasLine(const std::string& text, const std::string& line) {
    // The vector is named so that find and end work on the same one; two calls of LinesOf would
    // give iterators that must not be compared.
    const std::vector<std::string> lines = LinesOf(text);
    return std::ranges::find(lines, line) != lines.end();
}

// The ten bytes are C0h, C1h, then a high and a low byte for each of the four regions. 82h sets
// bits 1 and 7, so NC1 and SUSPEND. 12h 34h gives start 123000 from the first three hex digits and
// size code 4, which is 32K. ABh C0h keeps its start, ABC000, though size code 0 disables the
// region.
TEST_F(RegsToolTest, ShowGivesEveryFieldOfAFile) {
    const std::string path =
        MakeFile("boot.reg", {0x82, 0x7F, 0x12, 0x34, 0x0A, 0x06, 0xFF, 0xFF, 0xAB, 0xC0});
    const ToolRun run = Run({"show", path});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err, "");
    // The output is compared whole, so column widths, the order of the fields and the closing
    // register dump are all fixed here. A change to the layout of the text has to be made in this
    // string too.
    EXPECT_EQ(run.out, path +
                           ":\n"
                           "  NC0        0\n"
                           "  NC1        1\n"
                           "  A20M       0\n"
                           "  KEN        0\n"
                           "  FLUSH      0\n"
                           "  BARB       0\n"
                           "  CO         0\n"
                           "  SUSPEND    1\n"
                           "  RPL        1\n"
                           "  CCR1[7:1]  7E  (set; the dialog keeps only RPL of CCR1)\n"
                           "  NCR1       123000   32K\n"
                           "  NCR2       0A0000  128K\n"
                           "  NCR3       FFF000    4G\n"
                           "  NCR4       ABC000  disabled\n"
                           "  C0h 82  C1h 7F  C5h 12  C6h 34  C8h 0A  C9h 06  CBh FF  CCh FF  "
                           "CEh AB  CFh C0\n");
}

TEST_F(RegsToolTest, ShowDecodesChosenImages) {
    struct Case {
        const char* what;
        // Bytes left out of an initializer are zero, so {0x01} is an image with NC0 set and every
        // other register clear.
        RegisterBytes bytes;
        // Just the lines that matter to the case; the rest of the output is not looked at.
        std::vector<std::string> lines;
    };
    // CCR1 splits into RPL, bit 0, and the other seven bits, shown in place: FFh gives RPL 1 and
    // FE, 80h gives RPL 0 and 80. The flag depends on those seven bits alone, so 01h has none. 40h
    // is bit 6, CO, whose name is easily taken for register C0h.
    const Case cases[] = {
        {"all zero",
         {},
         {"  NC0        0", "  RPL        0", "  CCR1[7:1]  00", "  NCR1       000000  disabled",
          "  NCR4       000000  disabled"}},
        {"NC0 alone", {0x01}, {"  NC0        1", "  NC1        0", "  SUSPEND    0"}},
        {"CO, not C0", {0x40}, {"  CO         1", "  BARB       0", "  SUSPEND    0"}},
        {"RPL alone is not flagged", {0x00, 0x01}, {"  RPL        1", "  CCR1[7:1]  00"}},
        {"CCR1 FFh: the dropped bits flagged",
         {0x00, 0xFF},
         {"  RPL        1", "  CCR1[7:1]  FE  (set; the dialog keeps only RPL of CCR1)"}},
        {"CCR1 80h without RPL",
         {0x00, 0x80},
         {"  RPL        0", "  CCR1[7:1]  80  (set; the dialog keeps only RPL of CCR1)"}},
        {"an address with the region disabled",
         {0, 0, 0x0A, 0x00},
         {"  NCR1       0A0000  disabled"}},
    };
    for (const Case& c : cases) {
        const ToolRun run = Run({"show", MakeFile("f.reg", c.bytes)});
        EXPECT_EQ(run.code, 0) << c.what;
        // No assertion here stops the test, so one run reports every line that fails, each with
        // its case and the full output.
        for (const std::string& line : c.lines)
            EXPECT_TRUE(HasLine(run.out, line)) << c.what << ": " << line << "\n" << run.out;
    }
}

TEST_F(RegsToolTest, ShowNamesEveryBlockSizeInEveryRegion) {
    // The position in the array is the size code. Code 1 is 4K and each step doubles it up to 32M
    // at code 14; code 15 leaves the pattern with 4G. The names are padded on the left to four
    // characters, and the padding is part of what is compared.
    const char* texts[] = {"disabled", "  4K", "  8K", " 16K", " 32K", " 64K", "128K", "256K",
                           "512K",     "  1M", "  2M", "  4M", "  8M", " 16M", " 32M", "  4G"};
    const char* regions[] = {"NCR1", "NCR2", "NCR3", "NCR4"};
    for (std::uint8_t code = 0; code < 16; ++code) {
        RegisterBytes bytes{};
        // Each region gets a start of its own, so a region decoded from another one's bytes would
        // show. For region index 2 and code 3 the bytes are 20h and 53h, which read as start
        // 205000 and size 8K.
        for (std::size_t r = 0; r < 4; ++r) {
            bytes[2 + 2 * r] = static_cast<std::uint8_t>(0x10 * r);
            bytes[3 + 2 * r] = static_cast<std::uint8_t>(0x50 | code);
        }
        const ToolRun run = Run({"show", MakeFile("f.reg", bytes)});
        for (std::size_t r = 0; r < 4; ++r) {
            // The region index is the first digit; "05000" follows from the high byte's zero low
            // digit and the 5 in the low byte's upper half.
            const std::string start = std::string(1, "0123"[r]) + "05000";
            EXPECT_TRUE(HasLine(
                run.out, "  " + std::string(regions[r]) + "       " + start + "  " + texts[code]))
                << run.out;
        }
    }
}

TEST_F(RegsToolTest, ShowJsonIsOneObjectPerSourceParsedBack) {
    const std::string a =
        MakeFile("a.reg", {0x82, 0xFF, 0x12, 0x34, 0x0A, 0x06, 0x00, 0x00, 0xFF, 0xFF});
    const std::string b = MakeFile("b.reg", {});
    const ToolRun run = Run({"show", "--json", a, b});
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<std::string> lines = LinesOf(run.out);
    // Two sources must give exactly two lines, so each object has to be printed without line
    // breaks. The assertion also guards the indexing of lines below.
    ASSERT_EQ(lines.size(), 2u);

    const json first = json::parse(lines[0]);
    EXPECT_EQ(first.at("source"), a);
    const json& bits = first.at("bits");
    const char* names[] = {"NC0", "NC1", "A20M", "KEN", "FLUSH", "BARB", "CO", "SUSPEND", "RPL"};
    // 82h with FFh in CCR1: bits 1 and 7 of the first byte, then RPL from bit 0 of the second. The
    // values are compared as the numbers 0 and 1, not as booleans.
    const int values[] = {0, 1, 0, 0, 0, 0, 0, 1, 1};
    ASSERT_EQ(bits.size(), 9u);
    for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(bits.at(names[i]), values[i]) << names[i];
    // The upper bits stay in place with bit 0 cleared, so FFh gives FEh and not 7Fh.
    EXPECT_EQ(first.at("ccr1_bits_7_1"), 0xFE);
    const json& regions = first.at("regions");
    ASSERT_EQ(regions.size(), 4u);
    EXPECT_EQ(regions.at("NCR1").at("start"), "123000");
    // The same start is given twice, as six hex digits of text and as a number.
    EXPECT_EQ(regions.at("NCR1").at("address"), 0x123000);
    EXPECT_EQ(regions.at("NCR1").at("size"), "32K");
    EXPECT_EQ(regions.at("NCR1").at("size_code"), 4);
    EXPECT_EQ(regions.at("NCR2").at("size"), "128K");
    EXPECT_EQ(regions.at("NCR3").at("size"), "disabled");
    EXPECT_EQ(regions.at("NCR3").at("size_code"), 0);
    EXPECT_EQ(regions.at("NCR4").at("start"), "FFF000");
    EXPECT_EQ(regions.at("NCR4").at("size"), "4G");
    const json& registers = first.at("registers");
    const char* indexes[] = {"C0", "C1", "C5", "C6", "C8", "C9", "CB", "CC", "CE", "CF"};
    const int bytes[] = {0x82, 0xFF, 0x12, 0x34, 0x0A, 0x06, 0x00, 0x00, 0xFF, 0xFF};
    // The loop below walks two arrays of ten by a counter, so the size has to be settled first.
    ASSERT_EQ(registers.size(), 10u);
    // The JSON library keeps object keys sorted, and the register names sort into the same order
    // as the file's bytes, so one counter serves both arrays.
    std::size_t i = 0;
    for (const auto& [key, value] : registers.items()) {  // in map order
        EXPECT_EQ(key, indexes[i]);
        EXPECT_EQ(value, bytes[i]) << key;
        ++i;
    }

    const json second = json::parse(lines[1]);
    EXPECT_EQ(second.at("source"), b);
    EXPECT_EQ(second.at("ccr1_bits_7_1"), 0);
    EXPECT_EQ(second.at("regions").at("NCR2").at("address"), 0);
}

// FFh can never occur in UTF-8, and JSON text must be valid Unicode. The name is replaced only in
// what is printed: NC0 reads as 1, so the file was still opened under its real name. The diff ends
// with 1 because the two files differ in that bit.
TEST_F(RegsToolTest, ShowJsonOfANameThatIsNotUtf8IsStillJson) {
    const std::string path = MakeFile("bad\xFF.reg", {0x01});
    const ToolRun run = Run({"show", "--json", path});
    ASSERT_EQ(run.code, 0) << run.err;
    const json shown = json::parse(run.out);
    EXPECT_EQ(shown.at("source"), Path("bad\xEF\xBF\xBD.reg"));  // U+FFFD in its place
    EXPECT_EQ(shown.at("bits").at("NC0"), 1);
    const ToolRun diff = Run({"diff", "--json", path, MakeFile("b.reg", {})});
    EXPECT_EQ(diff.code, 1);
    EXPECT_EQ(json::parse(diff.out).at("a"), Path("bad\xEF\xBF\xBD.reg"));
}

// Names reach the terminal with their controls and invisible format characters escaped, in every
// text line and error line; each error stays one line. JSON keeps the name as it is (escaped the
// JSON way).
TEST_F(RegsToolTest, NamesWithControlsAreShownEscapedInTextAndErrors) {
    // The doubled backslash makes this the two visible characters \e, while the path below holds
    // the real escape byte.
    const std::string shown = Path("esc\\e[31m.reg");  // as the name prints
    const std::string path = MakeFile("esc\033[31m.reg", {0x01});
    // The "--" ends the options; the path after it is taken as a file name.
    ToolRun run = Run({"show", "--", path});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(LinesOf(run.out).at(0), shown + ":");
    run = Run({"show", "--json", path});
    // Parsing undoes the JSON escapes, so the result must equal the raw path, escape byte
    // included.
    EXPECT_EQ(json::parse(run.out).at("source"), path);

    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // Escape and newline have short forms, \e and \n; other bytes are written as \x and two hex
    // digits. A character of several bytes is escaped byte by byte: C2 9B is the control U+009B,
    // E2 81 A7 the invisible direction mark U+2067. A lone E9 is not valid UTF-8 and is escaped as
    // well.
    const Case cases[] = {
        {{"show", Path("new\nline.reg")}, Path("new\\nline.reg") + ": no such file"},
        {{"diff", path, Path("bell\a\x7F\xC2\x9B.reg")},
         Path("bell\\x07\\x7f\\xc2\\x9b.reg") + ": no such file"},
        {{"save", path}, shown + ": exists; --force replaces it"},
        {{"set", path, "NCR1=\033[2J"}, "NCR1=\\e[2J: a region is START:SIZE"},
        {{"apply", Path("lat\xE9n.reg")}, Path("lat\\xe9n.reg") + ": no such file"},
        {{"show", Path("rlo\xE2\x81\xA7ger.reg")},
         Path("rlo\\xe2\\x81\\xa7ger.reg") + ": no such file"},
    };
    for (const Case& c : cases) {
        run = Run(c.args);
        EXPECT_EQ(run.code, 2) << c.args[0];
        EXPECT_TRUE(run.err.starts_with("kalviron-regs: " + c.err)) << run.err;
        // The first newline must be the last character, which proves that the newline in a file
        // name did not split the message.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << c.args[0] << ": one line";
    }
    run = Run({"\033]0;title\a"});
    // The newline ending the expected prefix shows that the message stops there; whatever is
    // printed after it is left open.
    EXPECT_TRUE(run.err.starts_with("kalviron-regs: unknown command \\e]0;title\\x07\n"))
        << run.err;
    run = Run({"show", "-\033x"});
    EXPECT_TRUE(run.err.starts_with("kalviron-regs: show: unknown option -\\ex\n")) << run.err;
}

TEST_F(RegsToolTest, ShowWithoutFilesReadsTheProcessor) {
    // Registers not listed here read as zero, as the expected values below assume.
    SetChipRegisters({0x01, 0x03, 0x0A, 0x06});
    access.cpu.State().registers[0xC2] = 0x55;  // never read
    const ToolRun run = Run({"show", "--json"});
    ASSERT_EQ(run.code, 0);
    const json shown = json::parse(run.out);
    EXPECT_EQ(shown.at("source"), "processor");
    EXPECT_EQ(shown.at("bits").at("NC0"), 1);
    EXPECT_EQ(shown.at("bits").at("RPL"), 1);
    // 03h is RPL plus bit 1; with bit 0 cleared, 2 remains.
    EXPECT_EQ(shown.at("ccr1_bits_7_1"), 2);
    EXPECT_EQ(shown.at("regions").at("NCR1").at("start"), "0A0000");
    std::vector<std::string> reads;
    const RegisterBytes values = {0x01, 0x03, 0x0A, 0x06};
    // Each register takes two accesses, its index written to port 22h and then its value read from
    // port 23h. Comparing the whole log fixes the order of the registers and rules out any further
    // access, a write included.
    for (std::size_t i = 0; i < 10; ++i) {
        char index[8], value[8];
        std::snprintf(index, sizeof index, "%02x", kMapIndexes[i]);
        std::snprintf(value, sizeof value, "%02x", values[i]);
        reads.push_back(std::string("out 22 ") + index);
        reads.push_back(std::string("in 23 ") + value);
    }
    EXPECT_EQ(access.cpu.Lines(), reads);
}

TEST_F(RegsToolTest, ShowProcessorGivesItAfterTheFilesFromOneRead) {
    SetChipRegisters({0x01, 0x03});
    const std::string a = MakeFile("a.reg", {0x82});
    const std::string missing = Path("missing.reg");
    struct Case {
        std::vector<std::string> args;
        int code;
        std::vector<std::string> sources;  // of the objects printed, in order
    };
    // The processor comes last wherever its option stands, and a file named twice is shown twice.
    const Case cases[] = {
        {{"show", "--json", "--processor"}, 0, {"processor"}},
        {{"show", "--processor", "--json", "--", a, a}, 0, {a, a, "processor"}},
        // A file that cannot be read still leaves the processor shown, and the call failed.
        {{"show", "--json", "--processor", missing, a}, 2, {a, "processor"}},
    };
    for (const Case& c : cases) {
        // The log grows over all runs on this fixture, so it is emptied to make the count below
        // belong to one run.
        access.cpu.ClearLines();
        const ToolRun run = Run(c.args);
        EXPECT_EQ(run.code, c.code) << c.args.back() << run.err;
        std::vector<std::string> sources;
        for (const std::string& line : LinesOf(run.out)) {
            sources.push_back(json::parse(line).at("source"));
        }
        EXPECT_EQ(sources, c.sources) << c.args.back();
        EXPECT_EQ(access.cpu.Lines().size(), 20u) << "ten registers, each read once";
        ASSERT_FALSE(run.out.empty());
        // The chip has NC0 set and the file's 82h does not, so this tells the processor's values
        // from the file's.
        EXPECT_EQ(json::parse(LinesOf(run.out).back()).at("bits").at("NC0"), 1);
    }
    // Text too, the processor under its own heading after the file's.
    const ToolRun text = Run({"show", "--processor", a});
    ASSERT_EQ(text.code, 0) << text.err;
    EXPECT_LT(text.out.find(a + ":"), text.out.find("\nprocessor:"));
    // The file is still readable here, so the exit code of 2 comes from the processor alone.
    access.kept = false;
    EXPECT_EQ(Run({"show", "--json", "--processor", a}).code, 2) << "an unread processor fails";
}

TEST_F(RegsToolTest, ShowReportsEachUnreadableFileByItsCauseAndShowsTheRest) {
    const std::string good = MakeFile("good.reg", {0x01});
    // A register file has 31 bytes, so 30 is the longest length that is still too short.
    WriteFile(Path("short.reg"), GoodRecord().substr(0, 30));
    // This one passes the length check and fails on the signature, which gives it a different
    // message.
    WriteFile(Path("lower.reg"), Record(10, "\033\033kalviron"));
    std::filesystem::create_directory(Path("folder"));
    const ToolRun run = Run({"show", Path("missing.reg"), good, Path("short.reg"),
                             Path("lower.reg"), Path("folder"), good});
    EXPECT_EQ(run.code, 2);
    // The messages come in the order of the arguments, and an error does not end the run: the good
    // file is shown both between the failures and after them.
    EXPECT_EQ(run.err, "kalviron-regs: " + Path("missing.reg") +
                           ": no such file\n"
                           "kalviron-regs: " +
                           Path("short.reg") +
                           ": too short for a register file (31 bytes)\n"
                           "kalviron-regs: " +
                           Path("lower.reg") +
                           ": no register file signature\n"
                           "kalviron-regs: " +
                           Path("folder") + ": not a regular file\n");
    EXPECT_EQ(std::ranges::count(LinesOf(run.out), good + ":"), 2);
    // With files named and no --processor, the chip is left alone.
    EXPECT_TRUE(access.cpu.Lines().empty());
}

// The exit code tells the outcome: 0 for equal, 1 for different, 2 for an error. Equal images
// print nothing at all.
TEST_F(RegsToolTest, DiffPrintsOnlyTheFieldsThatDiffer) {
    struct Case {
        const char* what;
        RegisterBytes a, b;
        const char* out;
        int code;
    };
    // A region is one field, so a change of its start or its size prints both on both sides. The
    // low byte holds parts of each: 34h to 44h moves the start from 123000 to 124000 and keeps
    // 32K, 06h to 07h changes only the size. Two disabled regions with different starts still
    // count as different.
    const Case cases[] = {
        {"equal", {0x82, 0x01, 0x0A, 0x06}, {0x82, 0x01, 0x0A, 0x06}, "", 0},
        {"one bit", {0x00}, {0x02}, "NC1: 0 -> 1\n", 1},
        {"RPL and the dropped bits",
         {0x00, 0x01},
         {0x00, 0xFE},
         "RPL: 1 -> 0\nCCR1[7:1]: 00 -> FE\n",
         1},
        {"a region's size",
         {0, 0, 0, 0, 0x0A, 0x06},
         {0, 0, 0, 0, 0x0A, 0x07},
         "NCR2: 0A0000 128K -> 0A0000 256K\n",
         1},
        {"a region's start and two regions",
         {0, 0, 0x12, 0x34, 0, 0, 0, 0, 0, 0},
         {0, 0, 0x12, 0x44, 0, 0, 0, 0, 0xFF, 0xF0},
         "NCR1: 123000 32K -> 124000 32K\nNCR4: 000000 disabled -> FFF000 disabled\n",
         1},
        {"everything",
         {0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0},
         {0x00, 0x00, 0, 0, 0, 0, 0, 0, 0, 0x01},
         "NC0: 1 -> 0\nNC1: 1 -> 0\nA20M: 1 -> 0\nKEN: 1 -> 0\nFLUSH: 1 -> 0\nBARB: 1 -> 0\n"
         "CO: 1 -> 0\nSUSPEND: 1 -> 0\nRPL: 1 -> 0\nCCR1[7:1]: FE -> 00\n"
         "NCR4: 000000 disabled -> 000000 4K\n",
         1},
    };
    for (const Case& c : cases) {
        const ToolRun run = Run({"diff", MakeFile("a.reg", c.a), MakeFile("b.reg", c.b)});
        EXPECT_EQ(run.out, c.out) << c.what;
        EXPECT_EQ(run.code, c.code) << c.what;
        EXPECT_EQ(run.err, "") << c.what;
    }
}

TEST_F(RegsToolTest, DiffWithOneFileComparesItWithTheProcessor) {
    const std::string boot = MakeFile("boot.reg", {0x02, 0x00, 0x0A, 0x06});
    SetChipRegisters({0x02, 0x00, 0x0A, 0x06});
    EXPECT_EQ(Run({"diff", boot}).code, 0);

    // Only the size code changes, from 6 to 7, so NCR1 is the single difference and its start
    // stays 0A0000. The file is side a and the processor side b.
    access.cpu.State().registers[0xC6] = 0x07;
    const ToolRun run = Run({"diff", "--json", boot});
    EXPECT_EQ(run.code, 1);
    const json diff = json::parse(run.out);
    EXPECT_EQ(diff.at("a"), boot);
    EXPECT_EQ(diff.at("b"), "processor");
    EXPECT_EQ(diff.at("equal"), false);
    ASSERT_EQ(diff.at("differences").size(), 1u);
    const json& d = diff.at("differences")[0];
    EXPECT_EQ(d.at("field"), "NCR1");
    EXPECT_EQ(d.at("a").at("size"), "128K");
    EXPECT_EQ(d.at("b").at("size"), "256K");
    EXPECT_EQ(d.at("b").at("size_code"), 7);
    EXPECT_EQ(d.at("b").at("start"), "0A0000");
}

// Bit fields give plain numbers for a and b, where a region gives an object. CCR1 is 81h in both
// files, so its set bits must not appear among the differences.
TEST_F(RegsToolTest, DiffJsonOfEqualAndOfBitFields) {
    const std::string a = MakeFile("a.reg", {0x00, 0x81});
    const std::string b = MakeFile("b.reg", {0x40, 0x81});
    // The same path on both sides is allowed and compares as equal.
    const json equal = json::parse(Run({"diff", "--json", a, a}).out);
    EXPECT_EQ(equal.at("equal"), true);
    EXPECT_TRUE(equal.at("differences").empty());
    const json bits = json::parse(Run({"diff", "--json", a, b}).out);
    ASSERT_EQ(bits.at("differences").size(), 1u);
    EXPECT_EQ(bits.at("differences")[0].at("field"), "CO");
    EXPECT_EQ(bits.at("differences")[0].at("a"), 0);
    EXPECT_EQ(bits.at("differences")[0].at("b"), 1);
}

TEST_F(RegsToolTest, DiffOfAnUnreadableFileIsAnError) {
    const std::string good = MakeFile("good.reg", {});
    WriteFile(Path("short.reg"), "x");
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // The unreadable file is tried as the only one, as the second and as the first, since each
    // position is a separate way to fail.
    const Case cases[] = {
        {{"diff", Path("none.reg")}, Path("none.reg") + ": no such file"},
        {{"diff", good, Path("none.reg")}, Path("none.reg") + ": no such file"},
        {{"diff", Path("short.reg"), good},
         Path("short.reg") + ": too short for a register file (31 bytes)"},
    };
    for (const Case& c : cases) {
        const ToolRun run = Run(c.args);
        EXPECT_EQ(run.code, 2);
        // A failed diff prints nothing on standard output, so it cannot be taken for a comparison;
        // the exit code separates it from equal files, which print nothing either.
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "kalviron-regs: " + c.err + "\n");
    }
    EXPECT_TRUE(access.cpu.Lines().empty());  // an unreadable A reads no processor
}

}  // namespace

}  // namespace kalviron
