// SPDX-License-Identifier: MIT
#include "kalviron/registers/cache_advice.h"

#include "kalviron/registers/register_fields.h"
#include "kalviron/registers/start_address.h"

namespace kalviron {

namespace {

// Turns register settings into a list of warnings. Each region is judged from its own register
// value alone, while the display memory is judged against the finished map, since several regions
// together may cover it. The result is empty when nothing draws advice.
constexpr const KVBit& kNC1 = kKVBits[1];
static_assert(kNC1.name == "NC1");

// "a 64K region at 0D8000"
std::string RegionText(RegionValue region) {
    return "a " + std::string(BlockSizeName(region.sizeCode)) + " region at " +
           StartAddressText(region.blockNumber);
}

void AdviseOnRegion(const KVRegion& reg, RegionValue region, std::vector<CacheAdvice>& advice) {
    const Address size = BlockSizeBytes(region.sizeCode);
    // A disabled region draws no advice, and leaving here keeps a zero size out of the remainder
    // below.
    if (size == 0) return;
    const std::string subject = std::string(reg.name) + ": ";
    if (size == kAddressSpaceEnd) {
        if (RegionStart(region) == 0) {
            advice.push_back(
                {AdviceKind::RegionUncachesAll, reg.name,
                 subject + RegionText(region) + " turns the cache off for everything"});
        }
    } else if (RegionStart(region) % size != 0) {
        // A 64K region at 0D8000 leaves a remainder of 8000 hex and lands here. The entry views
        // the table's name, not the local string, which dies on return.
        advice.push_back({AdviceKind::RegionOffItsSize, reg.name,
                          subject + RegionText(region) +
                              " does not start on a multiple of its size; the processor is not "
                              "meant to handle it"});
    }
}

}  // namespace

std::vector<CacheAdvice> AdviceOn(const TKVRegs& regs, const CacheMap& map) {
    std::vector<CacheAdvice> advice;
    for (const KVRegion& reg : kKVRegions) AdviseOnRegion(reg, ReadRegion(regs, reg), advice);
    // With NC1 clear only the regions can cover this memory, as NC0's ranges end 64 KB past each
    // megabyte boundary.
    if (!BitValue(regs, kNC1) && !map.Ken() && map.CoverageOf(kDisplayMemory) != Coverage::All) {
        advice.push_back({AdviceKind::DisplayMemoryCached, kNC1.name,
                          std::string(kNC1.name) + ": clear, so the display memory " +
                              RangeText(kDisplayMemory) +
                              " is cached (KEN is clear and the regions do not cover all of it)"});
    }
    return advice;
}

std::vector<CacheAdvice> AdviceOn(const TKVRegs& regs) {
    return AdviceOn(regs, CacheMap(regs));
}

}  // namespace kalviron
