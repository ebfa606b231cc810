// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kalviron {

// A palette: a counted string of colour entries, indexed from 1. An entry of a view's palette is
// an index into its owner's palette; the application's entries are the attributes themselves.
class TPalette {
  public:
    TPalette() = default;
    explicit TPalette(std::string_view entries) : entries_(entries) {}

    std::size_t Size() const { return entries_.size(); }
    // Entry `index` (1-based); 0 when out of range.
    std::uint8_t At(std::size_t index) const {
        return index >= 1 && index <= entries_.size()
                   ? static_cast<std::uint8_t>(entries_[index - 1])
                   : 0;
    }
    std::string_view Entries() const { return entries_; }

  private:
    std::string entries_;
};

}  // namespace kalviron
