/*
 * Turns one set of register values into a sorted map of uncached memory and answers questions
 * about addresses and ranges from it. The constructor makes a start and a stop edge for each range
 * a cause covers, sweeps the edges into spans that carry their causes, and merges those into plain
 * ranges. The queries only read these two lists and find their place by binary search, so both
 * must stay sorted and disjoint. Ranges are half open: the end is the first address outside.
 */
#include "kalviron/registers/cache_map.h"

#include <algorithm>
#include <iterator>

#include "kalviron/base/hex_digits.h"

namespace {

// Indexed by the value of UncacheCause: the four regions come first, which is what lets EdgesOf
// cast a region's index to its cause.
constexpr std::array<std::string_view, kUncacheCauseCount> kCauseNames = {
    kKVRegions[0].name, kKVRegions[1].name, kKVRegions[2].name,
    kKVRegions[3].name, kKVBits[0].name,    kKVBits[1].name,
};
constexpr std::size_t kNC0Bit = 0, kNC1Bit = 1, kKENBit = 3;
// The indexes above are bare numbers, so a reordered kKVBits must stop the build here instead of
// making the map read another bit.
static_assert(kKVBits[kNC0Bit].name == "NC0" && kKVBits[kNC1Bit].name == "NC1" &&
              kKVBits[kKENBit].name == "KEN");

// One end of one cause's range: the cause starts (+1) or stops (-1) covering memory here.
struct Edge {
    Address at;
    int delta;
    UncacheCause cause;
};

void AddRange(std::vector<Edge>& edges, AddressRange range, UncacheCause cause) {
    edges.push_back({range.start, +1, cause});
    // The cause stops at the end address itself, as that byte is already outside the range.
    edges.push_back({range.end, -1, cause});
}

// Every edge in address order. NC0's 4096 ranges come in order as they are made; only the few
// others are sorted, and the two lists are merged.
std::vector<Edge> EdgesOf(const TKVRegs& regs) {
    std::vector<Edge> nc0;
    if (BitValue(regs, kKVBits[kNC0Bit])) {
        nc0.reserve(2 * (kAddressSpaceEnd / kMB));
        // The bound is 4096 MB, one more than 32 bits can hold, so Address must be wider than that
        // for the loop to end.
        for (Address start = 0; start < kAddressSpaceEnd; start += kMB) {
            AddRange(nc0, {start, start + kNC0Length}, UncacheCause::NC0);
        }
    }
    std::vector<Edge> others;
    if (BitValue(regs, kKVBits[kNC1Bit])) AddRange(others, kNC1Range, UncacheCause::NC1);
    for (std::size_t i = 0; i < kKVRegions.size(); ++i) {
        // A region without a size has no range and adds no edges.
        if (const auto range = RegionRange(ReadRegion(regs, kKVRegions[i]))) {
            AddRange(others, *range, static_cast<UncacheCause>(i));
        }
    }
    const auto byAddress = [](const Edge& a, const Edge& b) { return a.at < b.at; };
    // Edges at the same address may land in any order, because SpansOf applies all of them before
    // it looks at the counts.
    std::ranges::sort(others, byAddress);
    std::vector<Edge> edges;
    edges.reserve(nc0.size() + others.size());
    std::ranges::merge(nc0, others, std::back_inserter(edges), byAddress);
    return edges;
}

// Sweeps the edges: between two addresses where an edge lies, the causes stay the same.
std::vector<CauseSpan> SpansOf(const std::vector<Edge>& edges) {
    std::vector<CauseSpan> spans;
    // Counts, not flags: a stop applied before a start at the same address still adds up
    // correctly.
    std::array<int, kUncacheCauseCount> covering{};
    for (std::size_t i = 0; i < edges.size();) {
        const Address at = edges[i].at;
        // Example: A starts at 0, B at 4, A stops at 8 and B at 12. The spans are 0-4 with A, 4-8
        // with A and B, and 8-12 with B.
        for (; i < edges.size() && edges[i].at == at; ++i) {
            covering[static_cast<std::size_t>(edges[i].cause)] += edges[i].delta;
        }
        // Past the last address every start has met its stop, and there is no further edge to end
        // a span.
        if (i == edges.size()) break;
        CauseSet causes;
        for (std::size_t c = 0; c < covering.size(); ++c) {
            if (covering[c] > 0) causes.Add(static_cast<UncacheCause>(c));
        }
        // Memory that no cause covers gets no span, so the list has gaps that Decide relies on.
        if (causes.Empty()) continue;
        const AddressRange range{at, edges[i].at};
        // Edges that cancel out at one address leave the causes as they were; the span then grows
        // instead of being split in two.
        if (!spans.empty() && spans.back().range.end == at && spans.back().causes == causes) {
            spans.back().range.end = range.end;
        } else {
            spans.push_back({range, causes});
        }
    }
    return spans;
}

// Joins spans that touch, whatever their causes: 0-4, 4-8 and 8-12 become the single range 0-12.
// CoverageOf needs this, as it looks at one range only.
std::vector<AddressRange> Merged(const std::vector<CauseSpan>& spans) {
    std::vector<AddressRange> ranges;
    for (const CauseSpan& span : spans) {
        if (!ranges.empty() && ranges.back().end >= span.range.start) {
            ranges.back().end = std::max(ranges.back().end, span.range.end);
        } else {
            ranges.push_back(span.range);
        }
    }
    return ranges;
}

// The first of sorted, disjoint ranges that ends after `address`.
template <typename T, typename RangeOf>
auto FirstEndingAfter(const std::vector<T>& items, Address address, RangeOf rangeOf) {
    // Sorted, disjoint ranges also have rising ends, so the ends can be searched. A range that
    // ends exactly at the address is passed over, since its end is exclusive.
    return std::ranges::upper_bound(items, address, {},
                                    [&](const T& item) { return rangeOf(item).end; });
}

const AddressRange& RangeOfRange(const AddressRange& range) {
    return range;
}
const AddressRange& RangeOfSpan(const CauseSpan& span) {
    return span.range;
}

}  // namespace

std::string_view CauseName(UncacheCause cause) {
    return kCauseNames[static_cast<std::size_t>(cause)];
}

// The causes come out in the order of their enumerator values, and Names lists them in the same
// order.
std::vector<UncacheCause> CauseSet::List() const {
    std::vector<UncacheCause> causes;
    for (std::size_t c = 0; c < kUncacheCauseCount; ++c) {
        if (Has(static_cast<UncacheCause>(c))) causes.push_back(static_cast<UncacheCause>(c));
    }
    return causes;
}

std::string CauseSet::Names() const {
    std::string names;
    for (const UncacheCause cause : List()) {
        if (!names.empty()) names += ", ";
        names += CauseName(cause);
    }
    return names;
}

std::optional<AddressRange> RegionRange(RegionValue region) {
    const Address size = BlockSizeBytes(region.sizeCode);
    // A size of zero means that the region is off, whatever its start says.
    if (size == 0) return std::nullopt;
    const Address start = RegionStart(region);
    // A block that would run past the top of the address space is cut off there, so no edge lies
    // beyond it.
    return AddressRange{start, std::min(start + size, kAddressSpaceEnd)};
}

// KEN stays out of the spans: it only changes the verdict for memory that no cause covers.
CacheMap::CacheMap(const TKVRegs& regs)
    : ken_(BitValue(regs, kKVBits[kKENBit])), spans_(SpansOf(EdgesOf(regs))) {
    uncached_ = Merged(spans_);
}

Decision CacheMap::Decide(std::uint32_t address) const {
    const auto span = FirstEndingAfter(spans_, address, RangeOfSpan);
    if (span != spans_.end() && span->range.Contains(address)) {
        // The stretch is the span, not the merged range around it, because other causes may hold
        // beyond the span's ends.
        return {Verdict::NotCached, span->causes, span->range};
    }
    // Between two uncached ranges: the gap is the stretch.
    const auto next = FirstEndingAfter(uncached_, address, RangeOfRange);
    // If 100000h-200000h is the only uncached range, address 300000h has no next range: the gap
    // runs from 200000h to the end of the address space. For address 0 there is no previous range,
    // and the gap is 0-100000h.
    const Address from = next == uncached_.begin() ? 0 : std::prev(next)->end;
    const Address to = next == uncached_.end() ? kAddressSpaceEnd : next->start;
    return {ken_ ? Verdict::BoardDecides : Verdict::Cached, {}, {from, to}};
}

Coverage CacheMap::CoverageOf(AddressRange range) const {
    // Without this, an empty range inside an uncached one would pass the last test and count as
    // fully covered.
    if (range.Size() == 0) return Coverage::None;
    const auto first = FirstEndingAfter(uncached_, range.start, RangeOfRange);
    // The search already ensures that the range ends after range.start, so only its start is left
    // to test for an overlap.
    if (first == uncached_.end() || first->start >= range.end) return Coverage::None;
    // Merged ranges never touch, so one alone covers all of the range or none does.
    if (first->start <= range.start && first->end >= range.end) return Coverage::All;
    return Coverage::Part;
}

Address CacheMap::UncachedBytesIn(AddressRange range) const {
    Address bytes = 0;
    for (auto it = FirstEndingAfter(uncached_, range.start, RangeOfRange);
         it != uncached_.end() && it->start < range.end; ++it) {
        // Only the overlap counts: with 0-100 and 200-300 uncached, the range 50-250 gives 50 + 50
        // = 100. Merged ranges are disjoint, so a byte with several causes is counted once.
        bytes += std::min(it->end, range.end) - std::max(it->start, range.start);
    }
    return bytes;
}

CauseSet CacheMap::CausesIn(AddressRange range) const {
    CauseSet causes;
    // Walks the spans, since the merged ranges no longer know their causes.
    for (auto it = FirstEndingAfter(spans_, range.start, RangeOfSpan);
         it != spans_.end() && it->range.start < range.end; ++it) {
        causes |= it->causes;
    }
    return causes;
}

std::string AddressText(Address address) {
    std::string text;
    // Goes on past the last significant digit until there are six: 1000h gives 001000, while
    // longer addresses keep all their digits.
    for (; address != 0 || text.size() < 6; address >>= 4) {
        text.insert(text.begin(), kHexDigits[address & 0x0F]);
    }
    return text;
}

std::string RangeText(AddressRange range) {
    // The text names the last address inside the range, so the range must not be empty.
    return AddressText(range.start) + "-" + AddressText(range.end - 1);
}

std::string SizeText(Address bytes) {
    // Zero is a multiple of every unit and would otherwise come out as "0G".
    if (bytes == 0) return "0";
    // The largest unit that divides exactly wins: 1024 KB gives "1M", but 1536 KB stays "1536K".
    for (const auto& [unit, suffix] : {std::pair{kGB, "G"}, {kMB, "M"}, {kKB, "K"}}) {
        if (bytes % unit == 0) return std::to_string(bytes / unit) + suffix;
    }
    return std::to_string(bytes);
}
