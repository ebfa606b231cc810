// SPDX-License-Identifier: MIT
// map, explain and check: what the settings leave uncached, as pictures, verdicts and warnings.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "regs-tool/regs_tool_fixture.h"
#include "support/temp_folder.h"

namespace kalviron {

namespace {

using nlohmann::json;

// CCR0, CCR1, then the two bytes of NCR1 to NCR4.
const RegisterBytes kZero{};
// CCR0 carries NC0 as 0x01, NC1 as 0x02 and KEN as 0x08. A region's first byte is address bits
// 23-16; the second holds bits 15-12 in its high half and a size code in its low half. So 0x0D,
// 0x05 is 64K at 0D0000, and 0x0D, 0x85 further down is 64K at 0D8000. The other codes used here
// are 0 disabled, 1 4K, 6 128K, E 32M and F 4G.
const RegisterBytes kTypical{0x02, 0, 0x0D, 0x05};  // NC1, NCR1 0D0000 64K
const RegisterBytes kKenAlone{0x08};
// The two zero bytes after CCR1 are NCR1, disabled; they must stay, or 0x0D, 0x05 would land in
// NCR1 instead of NCR2.
const RegisterBytes kNC0Setting{0x03, 0, 0, 0, 0x0D, 0x05};  // NC0, NC1, NCR2 0D0000 64K

// Compares whole lines, leading spaces included, so a row with one cell too many or a legend with
// an extra entry does not match.
bool HasLine(const std::string& text, const std::string& line) {
    const std::vector<std::string> lines = LinesOf(text);
    return std::ranges::find(lines, line) != lines.end();
}

std::string WithoutColour(std::string text) {
    // Each pass cuts one sequence from its ESC through the next 'm': with ESC at 2 and 'm' at 6,
    // five characters go. The search restarts from the front until no ESC remains.
    for (std::size_t at; (at = text.find('\033')) != std::string::npos;) {
        text.erase(at, text.find('m', at) - at + 1);
    }
    return text;
}

// Begins at the colon because the source's name, a path or "processor", is put in front by each
// test. The first row is 40 cells of 16K up to 640K and 24 up to 1M; the second is 15M in 60 cells
// of 256K. The listing cuts NC1's stretch in three, since NCR1 joins as a cause between 0D0000 and
// 0DFFFF.
const std::string kTypicalAscii =
    ":\n"
    "\n"
    "  0 to 1M, 16K a cell (the display memory 640K-768K)\n"
    "  ........................................########################\n"
    "  0       128K    256K    384K    512K    640K    768K    896K    1M\n"
    "\n"
    "  1M to 16M, 256K a cell\n"
    "  ............................................................\n"
    "  1M  2M  3M  4M  5M  6M  7M  8M  9M  10M 11M 12M 13M 14M 15M 16M\n"
    "\n"
    "  . 16M to 4G: cached\n"
    "\n"
    "  . cached   # not cached\n"
    "\n"
    "Not cached:\n"
    "  0A0000-0CFFFF  NC1\n"
    "  0D0000-0DFFFF  NCR1, NC1\n"
    "  0E0000-0FFFFF  NC1\n";

// The same picture cell for cell; just the two symbols differ. Each takes three bytes in UTF-8, so
// widths here count characters, not bytes. A change to the layout must be made in both texts.
const std::string kTypicalUtf8 =
    ":\n"
    "\n"
    "  0 to 1M, 16K a cell (the display memory 640K-768K)\n"
    "  ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░████████████████████████\n"
    "  0       128K    256K    384K    512K    640K    768K    896K    1M\n"
    "\n"
    "  1M to 16M, 256K a cell\n"
    "  ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░\n"
    "  1M  2M  3M  4M  5M  6M  7M  8M  9M  10M 11M 12M 13M 14M 15M 16M\n"
    "\n"
    "  ░ 16M to 4G: cached\n"
    "\n"
    "  ░ cached   █ not cached\n"
    "\n"
    "Not cached:\n"
    "  0A0000-0CFFFF  NC1\n"
    "  0D0000-0DFFFF  NCR1, NC1\n"
    "  0E0000-0FFFFF  NC1\n";

TEST_F(RegsToolTest, MapDrawsTheTypicalSettingInAsciiAndInUtf8) {
    const std::string path = MakeFile("typical.reg", kTypical);
    const ToolRun ascii = Run({"map", path});
    EXPECT_EQ(ascii.code, 0);
    EXPECT_EQ(ascii.err, "");
    EXPECT_EQ(ascii.out, path + kTypicalAscii);

    // Run draws by the look as it stands at the call, so the same file now comes out in the other
    // symbols.
    look.utf8 = true;
    const ToolRun utf8 = Run({"map", path});
    EXPECT_EQ(utf8.code, 0);
    EXPECT_EQ(utf8.out, path + kTypicalUtf8);
}

TEST_F(RegsToolTest, MapColoursEachRunOfCellsOnlyWhenAsked) {
    const std::string path = MakeFile("typical.reg", kTypical);
    look.colour = true;
    const ToolRun coloured = Run({"map", path});
    // One pair of codes encloses a whole run of equal cells: green around the 40 cached ones, red
    // around the 24 others. Codes around each single cell would fail here.
    EXPECT_TRUE(HasLine(coloured.out, "  \033[32m" + std::string(40, '.') + "\033[0m\033[31m" +
                                          std::string(24, '#') + "\033[0m"))
        << coloured.out;
    EXPECT_TRUE(HasLine(coloured.out, "  \033[32m.\033[0m cached   \033[31m#\033[0m not cached"));
    // With the sequences taken out, the plain picture must remain byte for byte, so colour may add
    // nothing but escapes.
    EXPECT_EQ(WithoutColour(coloured.out), path + kTypicalAscii);
    // The listing is words alone.
    EXPECT_TRUE(HasLine(coloured.out, "  0D0000-0DFFFF  NCR1, NC1"));
}

TEST_F(RegsToolTest, MapDrawsChosenSettings) {
    struct Case {
        const char* what;
        RegisterBytes bytes;
        // Each of these must appear somewhere in the output as a whole line. Their order is not
        // checked, nor are further lines, so a case lists what is special to it.
        std::vector<std::string> lines;
    };
    // The range counts follow from 4096 megabytes in 4G. NC0 gives one range in each: with two
    // listed, 4094 remain; with one listed, 4095. Under the 4G region each megabyte has two, 8192
    // in all, and 8190 remain after the two shown. Above 16M lie 4080 megabytes, and 64K of each
    // makes the 255M. The 32M region from 14M ends at 46M, hence 30M past 16M.
    const Case cases[] = {
        {"nothing set: all cached",
         kZero,
         {"  " + std::string(64, '.'), "  " + std::string(60, '.'), "  . 16M to 4G: cached",
          "  . cached   # not cached", "Not cached: nothing"}},
        {"KEN alone: the board decides about everything",
         kKenAlone,
         {"  " + std::string(64, '?'), "  " + std::string(60, '?'),
          "  ? 16M to 4G: the board decides",
          "  . cached   # not cached   ? the board decides (KEN)", "Not cached: nothing"}},
        {"NC0: a 64K stretch of every megabyte, written once and then up to the top",
         kNC0Setting,
         {"  ####" + std::string(36, '.') + std::string(24, '#'),
          [] {
              std::string row = "  ";
              // Four cells of 256K make a megabyte. NC0 takes the first 64K, a part of the first
              // cell, so that one is '+' and the other three are cached; 15 megabytes give the
              // row's 60 cells.
              for (int i = 0; i < 15; ++i) row += "+...";
              return row;
          }(),
          "  + 16M to 4G: 255M of 4080M not cached (NC0), the rest cached",
          "  . cached   # not cached   + partly not cached", "Not cached:", "  000000-00FFFF  NC0",
          "  0A0000-0CFFFF  NC1", "  0D0000-0DFFFF  NCR2, NC1", "  0E0000-0FFFFF  NC1",
          "  100000-10FFFF  NC0",
          "  ...            the same in each 1M up to FFF00000-FFF0FFFF (4094 more ranges)"}},
        {"NC0 with KEN: the board decides about the rest above 16M",
         {0x09},
         {"  + 16M to 4G: 255M of 4080M not cached (NC0), the board decides about the rest",
          "  000000-00FFFF  NC0",
          "  ...            the same in each 1M up to FFF00000-FFF0FFFF (4095 more ranges)"}},
        {"NC0 under a 4G region at 000000: two stretches a megabyte, folded together",
         {0x09, 0, 0x00, 0x0F},
         {"  " + std::string(64, '#'), "  # 16M to 4G: not cached (NCR1, NC0)",
          "  000000-00FFFF  NCR1, NC0", "  010000-0FFFFF  NCR1",
          "  ...            the same in each 1M up to FFF00000-FFFFFFFF (8190 more ranges)"}},
        {"a 4K region fills part of a 16K cell",
         {0x00, 0, 0x0A, 0x11},
         {"  " + std::string(40, '.') + "+" + std::string(23, '.'),
          "  . cached   # not cached   + partly not cached", "  0A1000-0A1FFF  NCR1"}},
        {"a 32M region from 14M reaches past 16M; the listing widens for it",
         {0x02, 0, 0xE0, 0x0E},
         {"  " + std::string(52, '.') + std::string(8, '#'),
          "  + 16M to 4G: 30M of 4080M not cached (NCR1), the rest cached", "  0A0000-0FFFFF   NC1",
          "  E00000-2DFFFFF  NCR1"}},
        {"a disabled region with a start draws nothing",
         {0x00, 0, 0x0A, 0x00},
         {"  " + std::string(64, '.'), "Not cached: nothing"}},
    };
    for (const Case& c : cases) {
        const ToolRun run = Run({"map", MakeFile("f.reg", c.bytes)});
        EXPECT_EQ(run.code, 0) << c.what;
        EXPECT_EQ(run.err, "") << c.what;
        for (const std::string& line : c.lines) {
            EXPECT_TRUE(HasLine(run.out, line)) << c.what << ": " << line << "\n" << run.out;
        }
    }
}

TEST_F(RegsToolTest, MapAndCheckShowANamesControlCharactersEscaped) {
    // The name holds a real ESC byte, which a terminal would obey as a colour change. The text
    // output must spell it out, while JSON has its own escaping and must give the byte back when
    // parsed.
    const std::string path = MakeFile("esc\033[31m.reg", kZero);
    const std::string shown = Path("esc\\e[31m.reg");  // as the name prints
    EXPECT_TRUE(Run({"map", path}).out.starts_with(shown + ":\n")) << Run({"map", path}).out;
    const ToolRun check = Run({"check", path});
    // All registers are zero, so NC1 is clear and the display memory is cached: that one warning
    // makes the exit code 1 and supplies the line whose start is checked next.
    EXPECT_EQ(check.code, 1);
    EXPECT_TRUE(check.out.starts_with(shown + ": NC1: ")) << check.out;
    EXPECT_EQ(json::parse(Run({"map", "--json", path}).out).at("source"), path);  // kept as it is
}

TEST_F(RegsToolTest, MapWithoutAFileReadsTheProcessor) {
    // The registers come from the processor's state here; the picture must not depend on where
    // they were read, just the name before the colon.
    SetChipRegisters(kTypical);
    const ToolRun run = Run({"map"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, "processor" + kTypicalAscii);
}

TEST_F(RegsToolTest, MapJsonKeepsTheMergedRangesAsIntegerPairs) {
    const ToolRun typical = Run({"map", "--json", MakeFile("typical.reg", kTypical)});
    ASSERT_EQ(typical.code, 0) << typical.err;
    ASSERT_EQ(LinesOf(typical.out).size(), 1u);
    const json t = json::parse(typical.out);
    // Parsed again as ordered_json because plain json sorts its keys, which would hide the order
    // in which the program wrote them.
    EXPECT_EQ(nlohmann::ordered_json::parse(typical.out).begin().key(), "uncached");
    // Pairs are half open, unlike the inclusive ends of the text listing: 655360 is 0A0000 and
    // 1048576 is 100000, one past 0FFFFF. Neighbours are merged here whatever their cause, while
    // "spans" below keeps them apart at 851968 (0D0000) and 917504 (0E0000).
    EXPECT_EQ(t.at("uncached"), json::parse("[[655360, 1048576]]"));
    EXPECT_EQ(t.at("ken"), false);
    EXPECT_EQ(t.at("source"), folder / "typical.reg");
    EXPECT_EQ(t.at("spans"), json::parse(R"([
        {"start": 655360, "end": 851968, "causes": ["NC1"]},
        {"start": 851968, "end": 917504, "causes": ["NCR1", "NC1"]},
        {"start": 917504, "end": 1048576, "causes": ["NC1"]}])"));
    EXPECT_EQ(t.at("warnings"), json::array());

    // NC0 and NC1: 640K-1M and 1M-1M+64K touch and are one range; then one per megabyte.
    const ToolRun nc0 = Run({"map", "--json", MakeFile("nc0.reg", {0x0B})});
    // 0x0B is NC0, NC1 and KEN together. KEN is reported in its own field and adds nothing to the
    // uncached ranges.
    ASSERT_EQ(nc0.code, 0) << nc0.err;
    const json n = json::parse(nc0.out);
    EXPECT_EQ(n.at("ken"), true);
    const json& uncached = n.at("uncached");
    // NC0 gives 4096 stretches and NC1 one more, but NC1's touches the stretch of the second
    // megabyte, so 4096 remain. An assertion that stops the test, as the indexing below relies on
    // the size.
    ASSERT_EQ(uncached.size(), 4096u);
    EXPECT_EQ(uncached[0], json::parse("[0, 65536]"));
    EXPECT_EQ(uncached[1], json::parse("[655360, 1114112]"));
    // That merge is also why index and megabyte agree: entry 1 is 640K to 1M+64K, and from entry 2
    // on, entry k starts at k megabytes and is 64K long.
    for (std::uint64_t k = 2; k < 4096; ++k) {
        ASSERT_EQ(uncached[k], json::array({k << 20, (k << 20) + 0x10000})) << k;
    }
    // One more than the merged ranges: the touching stretches have different causes, NC1 and NC0,
    // and so stay two spans.
    EXPECT_EQ(n.at("spans").size(), 4097u);

    // A name with a quote and a byte that is not UTF-8 still makes JSON, U+FFFD for the byte.
    const ToolRun odd = Run({"map", "--json", MakeFile("bad\xFF\".reg", kZero)});
    ASSERT_EQ(odd.code, 0) << odd.err;
    // Parsing is part of the check, since the parser throws on bytes that are not valid UTF-8. EF
    // BF BD is U+FFFD in UTF-8, and the quote must come back unescaped.
    EXPECT_EQ(json::parse(odd.out).at("source"), Path("bad\xEF\xBF\xBD\".reg"));

    SetChipRegisters(kZero);
    const json zero = json::parse(Run({"map", "--json"}).out);
    EXPECT_EQ(zero.at("source"), "processor");
    // With nothing uncached the field is still there as an empty array, so a reader of the JSON
    // needs no special case.
    EXPECT_EQ(zero.at("uncached"), json::array());
    ASSERT_EQ(zero.at("warnings").size(), 1u);
    EXPECT_EQ(zero.at("warnings")[0].at("subject"), "NC1");
}

TEST_F(RegsToolTest, ExplainSaysWhetherAnAddressIsCachedAndWhy) {
    struct Case {
        RegisterBytes bytes;
        const char* address;
        const char* out;
    };
    // The second line of each answer gives the stretch around the address where the causes stay
    // the same. D8000 lies in NC1's 640K-1M, yet the answer narrows to 0D0000-0DFFFF, where NCR1
    // applies too. A 4G region from 100000 is cut at FFFFFFFF and does not wrap round to 000000.
    // KEN alters the answer just where nothing else covers the address.
    const Case cases[] = {
        {kTypical, "D8000",
         "not cached: NCR1 (0D0000 64K), NC1 (640K-1M)\n  the same for 0D0000-0DFFFF\n"},
        {{0x02, 0, 0x0A, 0x06},
         "0xA0000",
         "not cached: NCR1 (0A0000 128K), NC1 (640K-1M)\n  the same for 0A0000-0BFFFF\n"},
        {kTypical, "0X9ffff",
         "cached: no region, NC0 or NC1 covers it, and KEN is clear\n"
         "  the same for 000000-09FFFF\n"},
        {kTypical, "100000",
         "cached: no region, NC0 or NC1 covers it, and KEN is clear\n"
         "  the same for 100000-FFFFFFFF\n"},
        {kKenAlone, "ffffffff",
         "cached unless the board's KEN input says no\n  the same for 000000-FFFFFFFF\n"},
        {{0x0A, 0, 0x0D, 0x05},
         "0D0000",
         "not cached: NCR1 (0D0000 64K), NC1 (640K-1M)\n  the same for 0D0000-0DFFFF\n"},
        {{0x01},
         "00100000",
         "not cached: NC0 (the first 64K of every 1M)\n  the same for 100000-10FFFF\n"},
        {{0x00, 0, 0, 0, 0, 0, 0x10, 0x0F},
         "0xFFFFFFFF",
         "not cached: NCR3 (100000 4G)\n  the same for 100000-FFFFFFFF\n"},
        {kZero, "0",
         "cached: no region, NC0 or NC1 covers it, and KEN is clear\n"
         "  the same for 000000-FFFFFFFF\n"},
    };
    for (const Case& c : cases) {
        const ToolRun run = Run({"explain", c.address, MakeFile("f.reg", c.bytes)});
        EXPECT_EQ(run.code, 0) << c.address << ": " << run.err;
        EXPECT_EQ(run.out, c.out) << c.address;
        EXPECT_EQ(run.err, "");
    }

    // Without FILE the processor is asked. DFFFF is the last address of NCR1's region and must
    // still count as inside.
    SetChipRegisters(kTypical);
    EXPECT_EQ(Run({"explain", "0xDFFFF"}).out,
              "not cached: NCR1 (0D0000 64K), NC1 (640K-1M)\n  the same for 0D0000-0DFFFF\n");
}

TEST_F(RegsToolTest, ExplainRefusesWhatIsNotAnAddressInOneLine) {
    const std::string path = MakeFile("typical.reg", kTypical);
    // Several of these would pass a plain strtoul, which skips leading blanks, takes a sign and
    // stops at the first odd character. Nine zeros are refused although their value is 0: digits
    // are counted, not the size of the number.
    for (const char* address : {"", "0x", "0X", "123456789", "0x123456789", "000000000", "12G4",
                                " 12", "12 ", "+1", "0xx1", "x12", "1h"}) {
        const ToolRun run = Run({"explain", address, path});
        EXPECT_EQ(run.code, 2) << address;
        EXPECT_EQ(run.out, "") << address;
        // The text is quoted as given, blanks included; for the empty one the line reads "explain:
        // : not an address".
        EXPECT_EQ(run.err, "kalviron-regs: explain: " + std::string(address) +
                               ": not an address (hex, up to eight digits, 0x allowed)\n");
    }
}

TEST_F(RegsToolTest, CheckWarnsOfTheHelpsAdviceAndSaysSoInItsExitCode) {
    struct Case {
        const char* what;
        std::vector<RegisterBytes> files;
        int code;
        std::vector<std::string> out;  // each line after "FILE: "
    };
    // Expected when NC1 and KEN are both clear and the regions leave part of 0A0000-0BFFFF cached;
    // the cases below change one of these at a time.
    const std::string display =
        "NC1: clear, so the display memory 0A0000-0BFFFF is cached (KEN is clear and the "
        "regions do not cover all of it)";
    // KEN alone gives no warning, as the board may then keep the display memory out of the cache.
    // 0D8000 leaves a remainder of 8000 when divided by 64K, hence the NCR1 line; NCR3 covers the
    // display memory, so NC1 is not mentioned. In the silent case NCR1 and NCR2 overlap at 0B0000
    // and NCR3 runs to 32M, but each starts on a multiple of its size.
    const Case cases[] = {
        {"the typical setting", {kTypical}, 0, {}},
        {"KEN alone", {kKenAlone}, 0, {}},
        {"nothing set: the display memory", {kZero}, 1, {"0: " + display}},
        {"two regions, in region order; the 4G one covers the display memory",
         {{0x00, 0, 0x0D, 0x85, 0, 0, 0x00, 0x0F}},
         1,
         {"0: NCR1: a 64K region at 0D8000 does not start on a multiple of its size; the "
          "processor is not meant to handle it",
          "0: NCR3: a 4G region at 000000 turns the cache off for everything"}},
        {"overlapping and past 16M draw nothing",
         {{0x02, 0, 0x0A, 0x06, 0x0B, 0x05, 0x00, 0x0E}},
         0,
         {}},
        {"several files, each by its name",
         {kTypical, kZero, kZero},
         1,
         {"1: " + display, "2: " + display}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"check"};
        // Files are named by their index, so an expected line starting with "1: " belongs to the
        // second one; joined to the folder below, it becomes the full path that check prints.
        for (std::size_t i = 0; i < c.files.size(); ++i) {
            args.push_back(MakeFile(std::to_string(i), c.files[i]));
        }
        const ToolRun run = Run(args);
        EXPECT_EQ(run.code, c.code) << c.what;
        EXPECT_EQ(run.err, "") << c.what;
        std::vector<std::string> expected;
        for (const std::string& line : c.out) expected.push_back(folder / line);
        EXPECT_EQ(LinesOf(run.out), expected) << c.what;

        // show --json carries the same lines, each file its own, without "FILE: ".
        args[0] = "show";
        // The same argument list serves again: "check" has become "show", and the option goes in
        // between the command and the files.
        args.insert(args.begin() + 1, "--json");
        std::vector<std::string> shown;
        // One JSON object a line, one for each file in the order given, so rebuilding "FILE: text"
        // must give the same list in the same order as check.
        for (const std::string& line : LinesOf(Run(args).out)) {
            const json object = json::parse(line);
            const std::string source = object.at("source");
            for (const std::string text : object.at("advice")) {
                shown.push_back(source + ": " + text);
            }
        }
        EXPECT_EQ(shown, expected) << c.what;
    }
}

TEST_F(RegsToolTest, CheckOfTheProcessorAndOfFilesThatCannotBeRead) {
    SetChipRegisters({0x00, 0, 0xE0, 0x0E});
    const ToolRun processor = Run({"check"});
    EXPECT_EQ(processor.code, 1);
    // 14M is not a multiple of 32M, and with NC1 clear the region from E00000 leaves the display
    // memory cached: one warning for each, the region's first.
    EXPECT_EQ(LinesOf(processor.out).size(), 2u);
    EXPECT_TRUE(processor.out.starts_with("processor: NCR1: a 32M region at E00000 does not"))
        << processor.out;

    // An error wins over warnings, and the readable files are still checked.
    const std::string zero = MakeFile("zero.reg", kZero);
    // The unreadable file comes first on purpose: the warning for the second one shows that the
    // run went on after the error.
    const ToolRun run = Run({"check", Path("missing.reg"), zero});
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(LinesOf(run.err).size(), 1u);
    EXPECT_TRUE(run.err.starts_with("kalviron-regs: " + Path("missing.reg") + ": ")) << run.err;
    EXPECT_TRUE(run.out.starts_with(zero + ": NC1: ")) << run.out;

    // The readable file has nothing to warn of, so the 2 comes from the error alone.
    EXPECT_EQ(Run({"check", Path("missing.reg"), MakeFile("t.reg", kTypical)}).code, 2);
}

TEST_F(RegsToolTest, MapAndExplainErrorsAreOneLineOrTheUsage) {
    // Octal 012 is 10, the length of the two escapes and eight letters after it. The file ends
    // there, before any register bytes.
    WriteFile(Path("short.reg"), "\012\033\033KALVIRON");
    struct Case {
        std::vector<std::string> args;
        // Just a prefix: for file errors the reason after the last colon is left open.
        std::string firstLine;
        bool usage;
    };
    // Here a.reg and b.reg are never made, yet the complaint is about the operands: the command
    // line is judged before any file is opened.
    const Case cases[] = {
        {{"map", Path("missing.reg")}, "kalviron-regs: " + Path("missing.reg") + ": ", false},
        {{"map", "--json", Path("short.reg")}, "kalviron-regs: " + Path("short.reg") + ": ", false},
        {{"explain", "A0000", Path("missing.reg")},
         "kalviron-regs: " + Path("missing.reg") + ": ",
         false},
        {{"map", "a.reg", "b.reg"}, "kalviron-regs: map: too many operands", true},
        {{"map", "--force"}, "kalviron-regs: map: unknown option --force", true},
        {{"explain"}, "kalviron-regs: explain: too few operands", true},
        {{"explain", "A0000", "a.reg", "b.reg"}, "kalviron-regs: explain: too many operands", true},
        {{"explain", "--json", "A0000"}, "kalviron-regs: explain: unknown option --json", true},
        {{"check", "--json"}, "kalviron-regs: check: unknown option --json", true},
    };
    for (const Case& c : cases) {
        const ToolRun run = Run(c.args);
        EXPECT_EQ(run.code, 2) << c.firstLine;
        EXPECT_EQ(run.out, "") << c.firstLine;
        EXPECT_TRUE(run.err.starts_with(c.firstLine)) << run.err;
        // Ties the two kinds together: a file error is exactly one line, a mistake in the command
        // line brings the usage after it.
        EXPECT_EQ(LinesOf(run.err).size() > 1, c.usage) << run.err;
        if (c.usage) {
            // The line of map is looked for even when explain or check was misused, so the usage
            // printed covers the other commands too.
            EXPECT_NE(run.err.find("kalviron-regs map [--json] [FILE]\n"), std::string::npos);
        }
    }
    const ToolRun help = Run({"--help"});
    for (const char* line :
         {"kalviron-regs map [--json] [FILE]", "kalviron-regs explain ADDRESS [FILE]",
          "kalviron-regs check [FILE...]"}) {
        EXPECT_NE(help.out.find(line), std::string::npos) << line;
    }
}

// The lines of a shown session after the one that is `command`, up to the line where `ends`
// holds; each without the session's indent.
template <typename Ends>
std::vector<std::string> SessionLines(const std::string& text, const std::string& indent,
                                      const std::string& command, Ends ends) {
    const std::vector<std::string> lines = LinesOf(text);
    auto line = std::ranges::find(lines, indent + command);
    // A session that is gone from the text gives an empty list, which then differs from what the
    // program prints and fails the comparison.
    if (line == lines.end()) return {};
    std::vector<std::string> shown;
    for (++line; line != lines.end() && !ends(*line); ++line) {
        // Blank lines in a picture usually lack the indent and are kept as they are, so they still
        // match the program's blank lines.
        shown.push_back(line->starts_with(indent) ? line->substr(indent.size()) : *line);
    }
    while (!shown.empty() && shown.back().empty()) shown.pop_back();
    return shown;
}

std::string ManText(std::string line) {
    // A manual page writes a literal minus as "\-". Each pass drops one backslash, so "\-\-json"
    // becomes "--json" and can be compared with real output.
    for (std::size_t at; (at = line.find("\\-")) != std::string::npos;) line.erase(at, 1);
    return line;
}

// Both show the typical setting made with set, drawn by map and one address explained: what they
// show is what the program prints.
TEST_F(RegsToolTest, TheReadmeAndTheManualPageShowWhatMapAndExplainPrint) {
    const std::string root = KALVIRON_SOURCE_DIR;
    const std::string readme = ReadFile(root + "/README.md");
    std::string manual;
    for (const std::string& line : LinesOf(ReadFile(root + "/docs/kalviron-regs.1"))) {
        manual += ManText(line) + "\n";
    }
    // Stops here on an empty text, which would otherwise fail every comparison below without
    // naming the cause.
    ASSERT_FALSE(readme.empty());
    ASSERT_FALSE(manual.empty());

    const std::string setCommand = "$ kalviron-regs set typical.reg NC1=1 NCR1=0D0000:64K";
    EXPECT_NE(readme.find("    " + setCommand + "\n"), std::string::npos);
    EXPECT_NE(manual.find("\n" + setCommand + "\n"), std::string::npos);
    // Carries out the command the documents show, and what follows reads the file it made. The
    // settings are spelled out here a second time, so a change to setCommand needs the same change
    // here.
    ASSERT_EQ(Run({"set", Path("typical.reg"), "NC1=1", "NCR1=0D0000:64K"}).code, 0);
    const auto printed = [&](const std::vector<std::string>& args) {
        std::vector<std::string> lines = LinesOf(Run(args).out);
        for (std::string& line : lines) {
            // The documents use the bare name but the program gets a full path. Cutting the folder
            // off the start of a line turns the heading into "typical.reg:".
            if (line.starts_with(Path(""))) line.erase(0, Path("").size());
        }
        return lines;
    };

    // Blank lines do not end a README session, since the map has some itself; unindented prose
    // does. A further command in the same indented block would be taken as output, so prose must
    // stand between the two sessions.
    const auto readmeEnds = [](const std::string& line) {
        return !line.empty() && !line.starts_with("    ");
    };
    // In the manual a session ends at the next command or at a formatting request, which starts
    // with a dot. Legend lines such as "  . cached" are not mistaken for one because they start
    // with blanks.
    const auto manualEnds = [](const std::string& line) {
        return line.starts_with("$ ") || line.starts_with(".");
    };
    const std::string map = "$ kalviron-regs map typical.reg";
    const std::string explain = "$ kalviron-regs explain 0xD8000 typical.reg";
    // The README shows the block symbols and the manual page the ASCII ones, so the look is
    // switched between the two pairs of comparisons.
    look.utf8 = true;
    EXPECT_EQ(SessionLines(readme, "    ", map, readmeEnds), printed({"map", Path("typical.reg")}));
    EXPECT_EQ(SessionLines(readme, "    ", explain, readmeEnds),
              printed({"explain", "0xD8000", Path("typical.reg")}));
    look.utf8 = false;
    EXPECT_EQ(SessionLines(manual, "", map, manualEnds), printed({"map", Path("typical.reg")}));
    EXPECT_EQ(SessionLines(manual, "", explain, manualEnds),
              printed({"explain", "0xD8000", Path("typical.reg")}));
}

}  // namespace

}  // namespace kalviron
