// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

namespace kalviron {

// Counts the allocations made with operator new while a CountAllocations is alive.
class CountAllocations {
  public:
    CountAllocations();
    ~CountAllocations();
    CountAllocations(const CountAllocations&) = delete;
    CountAllocations& operator=(const CountAllocations&) = delete;
    std::size_t Count() const;
};

}  // namespace kalviron
