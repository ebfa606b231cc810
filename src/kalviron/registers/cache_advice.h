// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kalviron/registers/cache_map.h"
#include "kalviron/registers/kv_regs.h"

namespace kalviron {

// The settings the help advises against. Overlapping regions and regions that reach past 16 MB
// are allowed and draw no advice.

enum class AdviceKind {
    RegionOffItsSize,     // a 4K to 32M region that does not start on a multiple of its size
    RegionUncachesAll,    // a 4G region at 000000: the cache is off for everything
    DisplayMemoryCached,  // NC1 and KEN clear, and the regions do not cover all of it
};

struct CacheAdvice {
    AdviceKind kind;
    std::string_view subject;  // the register or bit to change: "NCR2", "NC1"
    std::string text;          // one line, beginning with the subject
};

// The regions' advice in region order, then the display memory's. `map` is the map of `regs`.
std::vector<CacheAdvice> AdviceOn(const TKVRegs& regs, const CacheMap& map);
std::vector<CacheAdvice> AdviceOn(const TKVRegs& regs);

}  // namespace kalviron
