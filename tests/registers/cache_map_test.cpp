// SPDX-License-Identifier: MIT
// What the settings leave uncached, what decides one address, and the help's advice: one table
// of settings, each with everything that follows from it.

#include "kalviron/registers/cache_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "kalviron/registers/cache_advice.h"
#include "kalviron/registers/register_fields.h"

namespace kalviron {

namespace {

// All three are bits of CCR0. The case for the other bits uses 0xF4, which holds none of 0x01,
// 0x02 and 0x08, so a new bit named here must be checked against that value too.
constexpr std::uint8_t kNC0 = 0x01, kNC1 = 0x02, kKEN = 0x08;
// An exclusive end, 4096 MB, which is one more than a 32-bit value can hold. Range ends are
// therefore of type Address, while a single probed address fits in 32 bits.
constexpr Address k4G = kAddressSpaceEnd;

// RegsOf drops the low 12 bits of the start, so a start in the table has to be a multiple of 4K.
// The number counts from 1 and is turned into an index by subtracting 1.
struct RegionSetting {
    std::size_t number;  // 1 to 4
    std::uint32_t start;
    // Must be a text that SizeCodeOfText knows; RegsOf reports a failure for one it does not.
    const char* size;  // a block-size text
};

// The order of the fields lets a case write {kNC1, {...}} and leave CCR1 at 0. Only the case about
// the other bits gives CCR1 a value.
struct Setting {
    std::uint8_t ccr0 = 0;
    std::vector<RegionSetting> regions;
    std::uint8_t ccr1 = 0;
};

// [start, end) with `causes`, and as many copies 1 MB apart as `times` says.
struct Stretch {
    Address start, end;
    const char* causes;
    Address times = 1;
};

// What an access to `address` meets, and the stretch around it where the same holds:
// "cached", "board decides" or the causes that keep it out of the cache.
struct Probe {
    // The stretch ends where the causes change, not where caching begins again. With NC0 and NC1
    // both set, 0FFFFF lies in 0A0000-100000 under NC1 alone, although the merged uncached range
    // runs on to 110000.
    std::uint32_t address;
    const char* decision;
    Address from, to;
};

// How much of [start, end) is uncached, and by what.
struct Over {
    // The bytes count only the uncached part of the range. For NC1 with NC0, 09C000-0A4000 is 32K
    // long, but only the 16K from 0A0000 up is uncached, so the coverage is Part and the cause is
    // NC1.
    Address start, end;
    Coverage coverage;
    Address bytes;
    const char* causes;
};

// An empty list does not mean the same in each field. Empty spans and empty advice are claims that
// there are none, and are checked; empty probes and over simply check nothing.
struct Case {
    const char* what;
    Setting setting;
    // The full list of uncached spans, split wherever the causes change. Order within the table
    // does not matter, because Expand sorts by start.
    std::vector<Stretch> spans;
    // The merged ranges; none: the spans' own ranges, no two of which touch.
    std::optional<std::vector<Stretch>> merged;
    std::vector<Probe> probes;
    std::vector<Over> over;
    std::vector<std::string> advice;
};

// Expected when NC1 and KEN are both clear and the regions leave some of 0A0000-0BFFFF cached. NC0
// does not help, as its 64K stretches miss that area. This has to stay above kCases, which copies
// it while being initialised: objects in one source file are initialised in the order they are
// written.
const std::string kDisplayAdvice =
    "NC1: clear, so the display memory 0A0000-0BFFFF is cached (KEN is clear and the regions do "
    "not cover all of it)";

// The second argument carries both size and start, as in "64K region at 0D8000". The result is
// compared letter for letter with the advice, so the start is written as the advice prints it,
// with at least six hexadecimal digits.
std::string OffSize(const std::string& region, const std::string& what) {
    return region + ": a " + what +
           " does not start on a multiple of its size; the processor is not meant to handle it";
}

// Causes are named with the regions first, in number order, then NC0, then NC1. Counts come from
// the 4096 megabytes in 4G: NC0 above 16M gives 4096 - 16 = 4080 stretches of 64K. A 32M region at
// 14M ends at 46M, so 30 MB of it lie above 16M. With a 1M region at 15M, the NC0 stretches split
// into 15 below it, one inside it and 4080 above; the first of those 4080 touches the region and
// merges with it, which leaves 4079 separate ranges.
const Case kCases[] = {
    {"all clear: everything cached, the display memory with it",
     {},
     {},
     {},
     {{0, "cached", 0, k4G}, {0xFFFFFFFF, "cached", 0, k4G}},
     {{0, k4G, Coverage::None, 0, ""}},
     {kDisplayAdvice}},
    {"the other bits of CCR0 and CCR1 change nothing",
     {0xF4, {}, 0xFF},
     {},
     {},
     {{0xA0000, "cached", 0, k4G}},
     {},
     {kDisplayAdvice}},
    {"KEN alone: the board decides about everything, and there is no advice",
     {kKEN, {}},
     {},
     {},
     {{0xA0000, "board decides", 0, k4G}},
     {{0, 16 * kMB, Coverage::None, 0, ""}},
     {}},
    {"NC1: 640K to 1M",
     {kNC1, {}},
     {{0xA0000, 0x100000, "NC1"}},
     {},
     {{0x9FFFF, "cached", 0, 0xA0000},
      {0xA0000, "NC1", 0xA0000, 0x100000},
      {0xFFFFF, "NC1", 0xA0000, 0x100000},
      {0x100000, "cached", 0x100000, k4G}},
     {{0, kMB, Coverage::Part, 384 * kKB, "NC1"},
      {0xA0000, 0xC0000, Coverage::All, 128 * kKB, "NC1"},
      {0x9C000, 0xA0000, Coverage::None, 0, ""},
      {kMB, 16 * kMB, Coverage::None, 0, ""}},
     {}},
    {"NC0: the first 64K after every 1M boundary, 4096 ranges up to the top",
     {kNC0, {}},
     {{0, 0x10000, "NC0", 4096}},
     {},
     {{0, "NC0", 0, 0x10000},
      {0xFFFF, "NC0", 0, 0x10000},
      {0x10000, "cached", 0x10000, 0x100000},
      {0xFFF0FFFF, "NC0", 0xFFF00000, 0xFFF10000},
      {0xFFF10000, "cached", 0xFFF10000, k4G}},
     {{16 * kMB, k4G, Coverage::Part, 4080 * 64 * kKB, "NC0"},
      {0, 256 * kKB, Coverage::Part, 64 * kKB, "NC0"},
      {kMB, kMB + 0x10000, Coverage::All, 64 * kKB, "NC0"},
      {kMB + 0x10000, 2 * kMB, Coverage::None, 0, ""}},
     {kDisplayAdvice}},
    {"NC0 and NC1: 640K-1M touches 1M-1M+64K and is one range with it",
     {kNC0 | kNC1, {}},
     {{0, 0x10000, "NC0"}, {0xA0000, 0x100000, "NC1"}, {0x100000, 0x110000, "NC0", 4095}},
     {{{0, 0x10000, ""}, {0xA0000, 0x110000, ""}, {0x200000, 0x210000, "", 4094}}},
     {{0xFFFFF, "NC1", 0xA0000, 0x100000}, {0x100000, "NC0", 0x100000, 0x110000}},
     {{0xA0000, 0x110000, Coverage::All, 448 * kKB, "NC0, NC1"},
      {0x9C000, 0xA4000, Coverage::Part, 16 * kKB, "NC1"}},
     {}},
    {"the typical setting: NC1, and a 64K region at 0D0000 inside it",
     {kNC1, {{1, 0xD0000, "64K"}}},
     {{0xA0000, 0xD0000, "NC1"}, {0xD0000, 0xE0000, "NCR1, NC1"}, {0xE0000, 0x100000, "NC1"}},
     {{{0xA0000, 0x100000, ""}}},
     {{0xD8000, "NCR1, NC1", 0xD0000, 0xE0000}, {0xE0000, "NC1", 0xE0000, 0x100000}},
     {},
     {}},
    {"the help's display memory region, under NC1",
     {kNC1, {{1, 0xA0000, "128K"}}},
     {{0xA0000, 0xC0000, "NCR1, NC1"}, {0xC0000, 0x100000, "NC1"}},
     {{{0xA0000, 0x100000, ""}}},
     {{0xBFFFF, "NCR1, NC1", 0xA0000, 0xC0000}},
     {},
     {}},
    {"a disabled region covers nothing, whatever its start",
     {0, {{2, 0xA0000, "disabled"}, {3, 0xD8000, "disabled"}}},
     {},
     {},
     {{0xA0000, "cached", 0, k4G}},
     {},
     {kDisplayAdvice}},
    {"a 4K region is always on its size: the last 4K below 16M",
     {kNC1, {{4, 0xFFF000, "4K"}}},
     {{0xA0000, 0x100000, "NC1"}, {0xFFF000, 0x1000000, "NCR4"}},
     {},
     {{0xFFFFFF, "NCR4", 0xFFF000, 0x1000000}, {0x1000000, "cached", 0x1000000, k4G}},
     {{16 * kMB, k4G, Coverage::None, 0, ""}},
     {}},
    {"a 32M region reaches past 16M; at 14M it is not on its size",
     {kNC1, {{1, 0xE00000, "32M"}}},
     {{0xA0000, 0x100000, "NC1"}, {0xE00000, 0x2E00000, "NCR1"}},
     {},
     {{0x2DFFFFF, "NCR1", 0xE00000, 0x2E00000}},
     {{16 * kMB, k4G, Coverage::Part, 30 * kMB, "NCR1"}},
     {OffSize("NCR1", "32M region at E00000")}},
    {"regions off their size are each advised; 16K at 0D4000 is on its size",
     {kNC1, {{1, 0xD8000, "64K"}, {2, 0xD1000, "8K"}, {3, 0x80000, "1M"}, {4, 0xD4000, "16K"}}},
     {{0x80000, 0xA0000, "NCR3"},
      {0xA0000, 0xD1000, "NCR3, NC1"},
      {0xD1000, 0xD3000, "NCR2, NCR3, NC1"},
      {0xD3000, 0xD4000, "NCR3, NC1"},
      {0xD4000, 0xD8000, "NCR3, NCR4, NC1"},
      {0xD8000, 0xE8000, "NCR1, NCR3, NC1"},
      {0xE8000, 0x100000, "NCR3, NC1"},
      {0x100000, 0x180000, "NCR3"}},
     {{{0x80000, 0x180000, ""}}},
     {{0x7FFFF, "cached", 0, 0x80000}, {0x180000, "cached", 0x180000, k4G}},
     {{0xD0000, 0xE0000, Coverage::All, 64 * kKB, "NCR1, NCR2, NCR3, NCR4, NC1"}},
     {OffSize("NCR1", "64K region at 0D8000"), OffSize("NCR2", "8K region at 0D1000"),
      OffSize("NCR3", "1M region at 080000")}},
    {"a 32M region at 000000 is on its size and covers the display memory",
     {0, {{2, 0, "32M"}}},
     {{0, 0x2000000, "NCR2"}},
     {},
     {{0x1FFFFFF, "NCR2", 0, 0x2000000}, {0x2000000, "cached", 0x2000000, k4G}},
     {},
     {}},
    {"a 4G region at 000000: nothing is cached",
     {0, {{3, 0, "4G"}}},
     {{0, k4G, "NCR3"}},
     {},
     {{0, "NCR3", 0, k4G}, {0xFFFFFFFF, "NCR3", 0, k4G}},
     {{16 * kMB, k4G, Coverage::All, 4080 * kMB, "NCR3"}},
     {"NCR3: a 4G region at 000000 turns the cache off for everything"}},
    {"a 4G region elsewhere runs to the top and draws no advice",
     {kNC1, {{1, 0x100000, "4G"}}},
     {{0xA0000, 0x100000, "NC1"}, {0x100000, k4G, "NCR1"}},
     {{{0xA0000, k4G, ""}}},
     {{0xFFFFFFFF, "NCR1", 0x100000, k4G}},
     {},
     {}},
    {"overlapping regions are allowed; the overlap has both",
     {0, {{1, 0xA0000, "128K"}, {2, 0xB0000, "64K"}}},
     {{0xA0000, 0xB0000, "NCR1"}, {0xB0000, 0xC0000, "NCR1, NCR2"}},
     {{{0xA0000, 0xC0000, ""}}},
     {},
     {},
     {}},
    {"touching regions are one range, and together they cover the display memory",
     {0, {{2, 0xA0000, "64K"}, {1, 0xB0000, "64K"}}},
     {{0xA0000, 0xB0000, "NCR2"}, {0xB0000, 0xC0000, "NCR1"}},
     {{{0xA0000, 0xC0000, ""}}},
     {},
     {{0xA0000, 0xC0000, Coverage::All, 128 * kKB, "NCR1, NCR2"}},
     {}},
    {"half the display memory in a region is not enough",
     {0, {{1, 0xA0000, "64K"}}},
     {{0xA0000, 0xB0000, "NCR1"}},
     {},
     {{0xB0000, "cached", 0xB0000, k4G}},
     {{0xA0000, 0xC0000, Coverage::Part, 64 * kKB, "NCR1"}},
     {kDisplayAdvice}},
    {"the same region twice is named in region order",
     {kNC1, {{3, 0xD0000, "64K"}, {1, 0xD0000, "64K"}}},
     {{0xA0000, 0xD0000, "NC1"}, {0xD0000, 0xE0000, "NCR1, NCR3, NC1"}, {0xE0000, 0x100000, "NC1"}},
     {{{0xA0000, 0x100000, ""}}},
     {},
     {},
     {}},
    {"NC0 under a 4G region at 000000: one range whose causes change every 64K",
     {kNC0, {{1, 0, "4G"}}},
     {{0, 0x10000, "NCR1, NC0", 4096}, {0x10000, 0x100000, "NCR1", 4096}},
     {{{0, k4G, ""}}},
     {{0x12345, "NCR1", 0x10000, 0x100000}, {0xFFF00000, "NCR1, NC0", 0xFFF00000, 0xFFF10000}},
     {{16 * kMB, k4G, Coverage::All, 4080 * kMB, "NCR1, NC0"}},
     {"NCR1: a 4G region at 000000 turns the cache off for everything"}},
    {"a 1M region ending at 16M is one range with NC0's 64K above it",
     {kNC0, {{1, 0xF00000, "1M"}}},
     {{0, 0x10000, "NC0", 15},
      {0xF00000, 0xF10000, "NCR1, NC0"},
      {0xF10000, 0x1000000, "NCR1"},
      {0x1000000, 0x1010000, "NC0", 4080}},
     {{{0, 0x10000, "", 15}, {0xF00000, 0x1010000, ""}, {0x1100000, 0x1110000, "", 4079}}},
     {{0x1000000, "NC0", 0x1000000, 0x1010000}},
     {{0xF00000, 0x1010000, Coverage::All, 1 * kMB + 64 * kKB, "NCR1, NC0"}},
     {kDisplayAdvice}},
    {"KEN set: no advice on the display memory, but regions are still advised",
     {kKEN, {{1, 0xD8000, "64K"}}},
     {{0xD8000, 0xE8000, "NCR1"}},
     {},
     {{0xD7FFF, "board decides", 0, 0xD8000}, {0xD8000, "NCR1", 0xD8000, 0xE8000}},
     {},
     {OffSize("NCR1", "64K region at 0D8000")}},
};

// Builds the register record through the same field functions the program offers, so a case can be
// written as region numbers and size texts. Regions a case does not name keep what a new TKVRegs
// holds.
TKVRegs RegsOf(const Setting& setting) {
    TKVRegs regs;
    regs.CCR0 = setting.ccr0;
    regs.CCR1 = setting.ccr1;
    for (const RegionSetting& region : setting.regions) {
        const std::optional<std::uint16_t> code = SizeCodeOfText(region.size);
        // This check does not stop the test. An unknown size text is reported here, and the region
        // is then written with size code 0, so later failures of the same case may only follow
        // from this one.
        EXPECT_TRUE(code) << region.size;
        // The start is stored in units of 4K: 0D8000 becomes 0xD8. The 16-bit cast keeps every
        // start below 256M intact.
        WriteRegion(regs, kKVRegions[region.number - 1],
                    {static_cast<std::uint16_t>(region.start >> 12), code.value_or(0)});
    }
    return regs;
}

// Holds the causes as a std::string so that the defaulted comparison looks at the text; with the
// table's const char* it would compare pointers.
struct Expanded {
    AddressRange range;
    std::string causes;
    friend bool operator==(const Expanded&, const Expanded&) = default;
};

// Turns the short form of the table into one entry for each copy. {0, 0x10000, "NC0", 4096}
// becomes 4096 entries, the last at FFF00000-FFF10000.
std::vector<Expanded> Expand(const std::vector<Stretch>& stretches) {
    std::vector<Expanded> all;
    for (const Stretch& s : stretches) {
        for (Address i = 0; i < s.times; ++i) {
            all.push_back({{s.start + i * kMB, s.end + i * kMB}, s.causes});
        }
    }
    // Copies of different stretches interleave. Under NC0 with a 4G region, the loop yields 4096
    // entries of 64K and then 4096 of 960K, while the map is expected to list them alternately by
    // rising address.
    std::ranges::sort(all, {}, [](const Expanded& e) { return e.range.start; });
    return all;
}

// Gives the decision in the words the probes use. Causes are named only for NotCached, the one
// verdict that leaves the switch without returning.
std::string DecisionText(const Decision& decision) {
    switch (decision.verdict) {
        case Verdict::Cached:
            return "cached";
        case Verdict::BoardDecides:
            return "board decides";
        case Verdict::NotCached:
            break;
    }
    return decision.causes.Names();
}

// Each case goes through one set of registers: the map is built from it and asked for spans,
// merged ranges, single addresses and whole ranges, and then the advice is drawn from the same
// registers. Every check is an EXPECT, so one failing case does not hide the next.
TEST(CacheMap, EachSettingLeavesItsMemoryUncachedForItsReasons) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const TKVRegs regs = RegsOf(c.setting);
        const CacheMap map(regs);
        EXPECT_EQ(map.Ken(), (c.setting.ccr0 & kKEN) != 0);

        std::vector<Expanded> spans;
        for (const CauseSpan& span : map.Spans())
            spans.push_back({span.range, span.causes.Names()});
        const std::vector<Expanded> expectedSpans = Expand(c.spans);
        EXPECT_EQ(spans.size(), expectedSpans.size());
        // A failure here prints neither list, which can hold 8192 entries; the loop below names
        // the first entry that differs.
        EXPECT_TRUE(spans == expectedSpans);
        // Stops at the shorter list so that neither is read past its end. If one list is just the
        // beginning of the other, nothing is reported here and the size check above tells of it.
        for (std::size_t i = 0; i < std::min(spans.size(), expectedSpans.size()); ++i) {
            if (spans[i] == expectedSpans[i]) continue;
            ADD_FAILURE() << "span " << i << ": " << RangeText(spans[i].range) << " "
                          << spans[i].causes << ", expected " << RangeText(expectedSpans[i].range)
                          << " " << expectedSpans[i].causes;
            break;
        }

        std::vector<AddressRange> expectedMerged;
        // Only the ranges of the merged list are used, which is why its causes are empty strings
        // in the table. Without a merged list the spans must already be the merged ranges, so a
        // case with touching spans has to give one.
        for (const Expanded& e : c.merged ? Expand(*c.merged) : expectedSpans) {
            expectedMerged.push_back(e.range);
        }
        EXPECT_TRUE(map.Uncached() == expectedMerged)
            << map.Uncached().size() << " ranges, expected " << expectedMerged.size();

        for (const Probe& p : c.probes) {
            const Decision decision = map.Decide(p.address);
            EXPECT_EQ(DecisionText(decision), p.decision) << AddressText(p.address);
            EXPECT_EQ(RangeText(decision.stretch), RangeText({p.from, p.to}))
                << AddressText(p.address);
        }
        // The three answers must agree with each other: None goes with 0 bytes and no causes, and
        // All with the full length of the range.
        for (const Over& o : c.over) {
            const AddressRange range{o.start, o.end};
            EXPECT_EQ(map.CoverageOf(range), o.coverage) << RangeText(range);
            EXPECT_EQ(map.UncachedBytesIn(range), o.bytes) << RangeText(range);
            EXPECT_EQ(map.CausesIn(range).Names(), o.causes) << RangeText(range);
        }

        std::vector<std::string> advice;
        for (const CacheAdvice& a : AdviceOn(regs)) {
            // The text has to open with its own subject, as in "NCR1: a 64K region", so the
            // subject and the sentence cannot drift apart.
            EXPECT_TRUE(a.text.starts_with(std::string(a.subject) + ": ")) << a.text;
            advice.push_back(a.text);
        }
        // Compares the whole list, so the order of the advice and the absence of any further
        // advice are checked as well.
        EXPECT_EQ(advice, c.advice);
    }
}

}  // namespace

}  // namespace kalviron
