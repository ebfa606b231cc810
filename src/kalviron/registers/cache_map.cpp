// SPDX-License-Identifier: MIT
#include "kalviron/registers/cache_map.h"

#include <algorithm>
#include <iterator>

#include "kalviron/base/hex_digits.h"

namespace kalviron {

namespace {

// Turns the register settings into sorted lists of uncached memory and answers questions about
// addresses and ranges from them. Each enabled cause gives a start and an end edge per range;
// EdgeWalk hands these out by address, SpansOf counts which causes are open between them, and
// Merged drops the causes and joins what touches. CacheMap does this once, when built, and its
// queries bisect the two lists, which must therefore stay sorted and disjoint.
constexpr std::array<std::string_view, kUncacheCauseCount> kCauseNames = {
    kKVRegions[0].name, kKVRegions[1].name, kKVRegions[2].name,
    kKVRegions[3].name, kKVBits[0].name,    kKVBits[1].name,
};
// Positions in kKVBits; the assertion below stops the build if the table's order changes under
// them.
constexpr std::size_t kNC0Bit = 0, kNC1Bit = 1, kKENBit = 3;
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
    edges.push_back({range.end, -1, cause});
}

constexpr std::size_t kMegabytes = kAddressSpaceEnd / kMB;

// Every edge of a setting in address order. NC0's 8192 are made as they are reached, and
// merged with the few others, sorted beforehand.
class EdgeWalk {
  public:
    explicit EdgeWalk(const TKVRegs& regs)
        : nc0Edges_(BitValue(regs, kKVBits[kNC0Bit]) ? 2 * kMegabytes : 0) {
        if (BitValue(regs, kKVBits[kNC1Bit])) AddRange(others_, kNC1Range, UncacheCause::NC1);
        for (std::size_t i = 0; i < kKVRegions.size(); ++i) {
            if (const auto range = RegionRange(ReadRegion(regs, kKVRegions[i]))) {
                AddRange(others_, *range, static_cast<UncacheCause>(i));
            }
        }
        // Sorted by address alone: edges at one address may come in any order, because SpansOf
        // takes them all before it looks at its counters.
        std::ranges::sort(others_, {}, &Edge::at);
    }

    std::size_t Count() const { return nc0Edges_ + others_.size(); }
    bool AtEnd() const { return nc0Next_ == nc0Edges_ && otherNext_ == others_.size(); }
    Address At() const { return std::min(Nc0At(), OtherAt()); }
    Edge Take() {
        // Needs AtEnd() to be false. A side that has run out reads as kNone, above every real
        // edge, so the other side wins; with both run out, the tie would step past NC0's count.
        if (Nc0At() <= OtherAt()) {
            const bool end = nc0Next_ % 2 == 1;
            return {Nc0At(nc0Next_++), end ? -1 : +1, UncacheCause::NC0};
        }
        return others_[otherNext_++];
    }

  private:
    static constexpr Address kNone = ~Address{0};

    // NC0's edge i: the start (even i) or the end (odd i) of megabyte i / 2's range.
    static Address Nc0At(std::size_t i) { return (i / 2) * kMB + (i % 2) * kNC0Length; }
    Address Nc0At() const { return nc0Next_ < nc0Edges_ ? Nc0At(nc0Next_) : kNone; }
    Address OtherAt() const { return otherNext_ < others_.size() ? others_[otherNext_].at : kNone; }

    std::size_t nc0Edges_;
    std::size_t nc0Next_ = 0;
    std::vector<Edge> others_;
    std::size_t otherNext_ = 0;
};

// Sweeps the edges: between two addresses where an edge lies, the causes stay the same.
std::vector<CauseSpan> SpansOf(EdgeWalk edges) {
    std::vector<CauseSpan> spans;
    spans.reserve(edges.Count());
    std::array<int, kUncacheCauseCount> covering{};
    while (!edges.AtEnd()) {
        const Address at = edges.At();
        while (!edges.AtEnd() && edges.At() == at) {
            const Edge edge = edges.Take();
            covering[static_cast<std::size_t>(edge.cause)] += edge.delta;
        }
        // The last address only closes ranges, so nothing is covered after it and no next edge
        // exists to end a stretch.
        if (edges.AtEnd()) break;
        CauseSet causes;
        for (std::size_t c = 0; c < covering.size(); ++c) {
            if (covering[c] > 0) causes.Add(static_cast<UncacheCause>(c));
        }
        if (causes.Empty()) continue;
        const AddressRange range{at, edges.At()};
        if (!spans.empty() && spans.back().range.end == at && spans.back().causes == causes) {
            spans.back().range.end = range.end;
        } else {
            // With NC1 set and NCR1 a 128K region at 0A0000, this makes 0A0000-0BFFFF with both
            // causes, then 0C0000-0FFFFF with NC1 alone.
            spans.push_back({range, causes});
        }
    }
    return spans;
}

std::vector<AddressRange> Merged(const std::vector<CauseSpan>& spans) {
    std::vector<AddressRange> ranges;
    ranges.reserve(spans.size());
    for (const CauseSpan& span : spans) {
        // Equality counts as touching: with NC0 and NC1 set, 0A0000-0FFFFF and 100000-10FFFF
        // become one range.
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
    // Ends rise in such a list, so it can be bisected by them. An address equal to an end is
    // already past that range and gets the next one.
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
    // The enumerator's value is the index, so the name table must follow the enum's order.
    return kCauseNames[static_cast<std::size_t>(cause)];
}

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
    if (size == 0) return std::nullopt;
    const Address start = RegionStart(region);
    // The sum cannot wrap in 64 bits. A 4G region at 100000 would end at 4 GB + 1 MB and is cut to
    // 4 GB.
    return AddressRange{start, std::min(start + size, kAddressSpaceEnd)};
}

CacheMap::CacheMap(const TKVRegs& regs)
    : ken_(BitValue(regs, kKVBits[kKENBit])), spans_(SpansOf(EdgeWalk(regs))) {
    // Made here, not in the initializer list: uncached_ is declared before spans_, so it would be
    // initialized from spans that do not exist yet.
    uncached_ = Merged(spans_);
}

Decision CacheMap::Decide(std::uint32_t address) const {
    const auto span = FirstEndingAfter(spans_, address, RangeOfSpan);
    if (span != spans_.end() && span->range.Contains(address)) {
        return {Verdict::NotCached, span->causes, span->range};
    }
    // Between two uncached ranges: the gap is the stretch.
    const auto next = FirstEndingAfter(uncached_, address, RangeOfRange);
    // With NC1 alone, 200000 lies past the last range, so the gap runs from 100000 to 4 GB. With
    // no ranges at all, begin equals end and prev is not reached.
    const Address from = next == uncached_.begin() ? 0 : std::prev(next)->end;
    const Address to = next == uncached_.end() ? kAddressSpaceEnd : next->start;
    return {ken_ ? Verdict::BoardDecides : Verdict::Cached, {}, {from, to}};
}

Coverage CacheMap::CoverageOf(AddressRange range) const {
    if (range.Size() == 0) return Coverage::None;
    const auto first = FirstEndingAfter(uncached_, range.start, RangeOfRange);
    // If the first range that ends after the start begins at or past the end, so do those behind
    // it, and nothing overlaps.
    if (first == uncached_.end() || first->start >= range.end) return Coverage::None;
    // Merged ranges never touch, so one alone covers all of the range or none does.
    if (first->start <= range.start && first->end >= range.end) return Coverage::All;
    return Coverage::Part;
}

Address CacheMap::UncachedBytesIn(AddressRange range) const {
    Address bytes = 0;
    for (auto it = FirstEndingAfter(uncached_, range.start, RangeOfRange);
         it != uncached_.end() && it->start < range.end; ++it) {
        // Clips each range to the one asked about: with NC0 alone, 008000-107FFF gets 32 KB from
        // megabyte 0 and 32 KB from megabyte 1. Merged ranges count bytes with several causes
        // once.
        bytes += std::min(it->end, range.end) - std::max(it->start, range.start);
    }
    return bytes;
}

CauseSet CacheMap::CausesIn(AddressRange range) const {
    CauseSet causes;
    // Walks spans_, as the merged ranges no longer know their causes.
    for (auto it = FirstEndingAfter(spans_, range.start, RangeOfSpan);
         it != spans_.end() && it->range.start < range.end; ++it) {
        causes |= it->causes;
    }
    return causes;
}

std::string AddressText(Address address) {
    std::size_t digits = 6;
    while (digits < 8 && (address >> (4 * digits)) != 0) ++digits;
    return HexText(static_cast<std::uint32_t>(address), digits);
}

std::string RangeText(AddressRange range) {
    // The range must not be empty, as its last byte is end - 1. An end of 4 GB gives FFFFFFFF,
    // which still fits 32 bits.
    return AddressText(range.start) + "-" + AddressText(range.end - 1);
}

std::string SizeText(Address bytes) {
    // Zero is a multiple of every unit and would otherwise come out as "0G".
    if (bytes == 0) return "0";
    for (const auto& [unit, suffix] : {std::pair{kGB, "G"}, {kMB, "M"}, {kKB, "K"}}) {
        if (bytes % unit == 0) return std::to_string(bytes / unit) + suffix;
    }
    return std::to_string(bytes);
}

}  // namespace kalviron
