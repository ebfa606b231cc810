// SPDX-License-Identifier: MIT
#include "kalviron/regs-tool/cache_view.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

#include "kalviron/base/hex_digits.h"
#include "kalviron/registers/cache_advice.h"
#include "kalviron/registers/cache_map.h"
#include "kalviron/registers/register_fields.h"
#include "kalviron/registers/start_address.h"
#include "kalviron/regs-tool/cache_picture.h"
#include "kalviron/regs-tool/field_view.h"

namespace kalviron {

namespace {

// A pattern is folded into one line from this many megabytes on.
constexpr std::size_t kFoldFrom = 3;

struct ListLine {
    std::string range;
    std::string text;
};

ListLine LineOf(const CauseSpan& span) {
    return {RangeText(span.range), span.causes.Names()};
}

bool SameShifted(const CauseSpan& a, const CauseSpan& b, Address shift) {
    return b.range.start == a.range.start + shift && b.range.end == a.range.end + shift &&
           b.causes == a.causes;
}

// Whether the `count` spans from spans[first] come back `copy` megabytes later, next in line.
bool ComesBack(const std::vector<CauseSpan>& spans, std::size_t first, std::size_t count,
               std::size_t copy) {
    if (first + (copy + 1) * count > spans.size()) return false;
    for (std::size_t k = 0; k < count; ++k) {
        if (!SameShifted(spans[first + k], spans[first + copy * count + k], copy * kMB)) {
            return false;
        }
    }
    return true;
}

// How many megabytes in a row, from the one of spans[first], hold the same `count` spans from
// spans[first] on and nothing else after them.
std::size_t Repeats(const std::vector<CauseSpan>& spans, std::size_t first, std::size_t count) {
    const Address megabyte = spans[first].range.start / kMB * kMB;
    std::size_t repeats = 1;
    while (ComesBack(spans, first, count, repeats)) ++repeats;
    const std::size_t after = first + repeats * count;
    if (repeats > 1 && after < spans.size() &&
        spans[after].range.start < megabyte + repeats * kMB) {
        --repeats;  // the last megabyte holds more
    }
    return repeats;
}

// One line per span; what repeats in every megabyte (NC0, and NC0 under a 4G region) is written
// for its first megabyte, then one line up to where it ends.
std::vector<ListLine> ListLines(const std::vector<CauseSpan>& spans) {
    std::vector<ListLine> lines;
    for (std::size_t i = 0; i < spans.size();) {
        const Address megabyteEnd = spans[i].range.start / kMB * kMB + kMB;
        std::size_t count = 0;
        while (i + count < spans.size() && spans[i + count].range.end <= megabyteEnd) ++count;
        const std::size_t repeats = count > 0 ? Repeats(spans, i, count) : 1;
        if (repeats < kFoldFrom) {
            lines.push_back(LineOf(spans[i++]));
            continue;
        }
        for (std::size_t k = 0; k < count; ++k) lines.push_back(LineOf(spans[i + k]));
        const std::size_t last = i + (repeats - 1) * count;
        const AddressRange lastCopy{spans[last].range.start, spans[last + count - 1].range.end};
        lines.push_back({"...", "the same in each 1M up to " + RangeText(lastCopy) + " (" +
                                    std::to_string((repeats - 1) * count) + " more ranges)"});
        i += repeats * count;
    }
    return lines;
}

std::string Listing(const CacheMap& map) {
    if (map.Spans().empty()) return "Not cached: nothing\n";
    const std::vector<ListLine> lines = ListLines(map.Spans());
    std::size_t width = 0;
    for (const ListLine& line : lines) width = std::max(width, line.range.size());
    std::string out = "Not cached:\n";
    for (const ListLine& line : lines) {
        std::string range = line.range;
        range.resize(width, ' ');
        out += "  " + range + "  " + line.text + "\n";
    }
    return out;
}

// A cause with what it covers: "NCR1 (0A0000 128K)", "NC1 (640K-1M)".
std::string CauseText(const TKVRegs& regs, UncacheCause cause) {
    const std::string name(CauseName(cause));
    switch (cause) {
        case UncacheCause::NC0:
            return name + " (the first " + SizeText(kNC0Length) + " of every 1M)";
        case UncacheCause::NC1:
            return name + " (" + SizeText(kNC1Range.start) + "-" + SizeText(kNC1Range.end) + ")";
        case UncacheCause::NCR1:
        case UncacheCause::NCR2:
        case UncacheCause::NCR3:
        case UncacheCause::NCR4:
            break;
    }
    const RegionValue region = ReadRegion(regs, kKVRegions[static_cast<std::size_t>(cause)]);
    return name + " (" + StartAddressText(region.blockNumber) + " " +
           std::string(BlockSizeName(region.sizeCode)) + ")";
}

std::string VerdictText(const TKVRegs& regs, const Decision& decision) {
    switch (decision.verdict) {
        case Verdict::Cached:
            return "cached: no region, NC0 or NC1 covers it, and KEN is clear";
        case Verdict::BoardDecides:
            return "cached unless the board's KEN input says no";
        case Verdict::NotCached:
            break;
    }
    std::string text = "not cached: ";
    const std::vector<UncacheCause> causes = decision.causes.List();
    for (std::size_t i = 0; i < causes.size(); ++i) {
        if (i > 0) text += ", ";
        text += CauseText(regs, causes[i]);
    }
    return text;
}

void AppendNumber(std::string& out, Address number) {
    std::array<char, 24> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
    out.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
}

}  // namespace

std::string MapText(const std::string& source, const TKVRegs& regs, OutputLook look) {
    const CacheMap map(regs);
    return source + ":\n\n" + CachePicture(map, look) + "\n" + Listing(map);
}

// NC0 gives thousands of ranges: they are written straight out, which takes a tenth of the time
// of a JSON tree of them. The strings that come from outside go through the JSON library.
std::string MapJsonLine(const std::string& source, const TKVRegs& regs) {
    const CacheMap map(regs);
    std::string out;
    out.reserve(256 + 24 * map.Uncached().size() + 64 * map.Spans().size());
    out += "{\"uncached\":[";
    for (const AddressRange& range : map.Uncached()) {
        out += '[';
        AppendNumber(out, range.start);
        out += ',';
        AppendNumber(out, range.end);
        out += "],";
    }
    if (out.back() == ',') out.pop_back();
    out += std::string("],\"ken\":") + (map.Ken() ? "true" : "false");
    out += ",\"source\":" + JsonText(source) + ",\"spans\":[";
    for (const CauseSpan& span : map.Spans()) {
        out += "{\"start\":";
        AppendNumber(out, span.range.start);
        out += ",\"end\":";
        AppendNumber(out, span.range.end);
        out += ",\"causes\":[";
        for (std::size_t c = 0; c < kUncacheCauseCount; ++c) {
            const auto cause = static_cast<UncacheCause>(c);
            if (!span.causes.Has(cause)) continue;
            out += '"';
            out += CauseName(cause);  // letters and digits alone
            out += "\",";
        }
        out.back() = ']';  // a span has at least one cause
        out += "},";
    }
    if (out.back() == ',') out.pop_back();
    Json warnings = Json::array();
    for (const CacheAdvice& advice : AdviceOn(regs, map)) {
        warnings.push_back({{"subject", advice.subject}, {"text", advice.text}});
    }
    out += "],\"warnings\":" + JsonText(warnings) + "}\n";
    return out;
}

std::optional<std::uint32_t> ParseAddress(std::string_view text) {
    if (text.starts_with("0x") || text.starts_with("0X")) text.remove_prefix(2);
    if (text.empty() || text.size() > 8 || !IsHexDigits(text)) {
        return std::nullopt;
    }
    return HexDigitsValue(text);
}

std::string ExplainText(const TKVRegs& regs, std::uint32_t address) {
    const Decision decision = CacheMap(regs).Decide(address);
    return VerdictText(regs, decision) + "\n  the same for " + RangeText(decision.stretch) + "\n";
}

std::string CheckText(const std::string& source, const TKVRegs& regs) {
    std::string text;
    for (const CacheAdvice& advice : AdviceOn(regs)) text += source + ": " + advice.text + "\n";
    return text;
}

}  // namespace kalviron
