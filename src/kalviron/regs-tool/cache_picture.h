// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "kalviron/registers/cache_map.h"
#include "kalviron/regs-tool/output_look.h"

namespace kalviron {

// The picture of what the cache holds: the first megabyte in 16K cells, 1M to 16M in 256K
// cells, each with its scale, one line for the memory above 16M, and the legend.
std::string CachePicture(const CacheMap& map, OutputLook look);

}  // namespace kalviron
