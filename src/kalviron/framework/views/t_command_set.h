// SPDX-License-Identifier: MIT
#pragma once

#include <bitset>
#include <cstdint>
#include <initializer_list>

namespace kalviron {

// A set of commands, any of the 65536 values: what TView::EnableCommands and DisableCommands
// take, and what the program's enabled commands are.
class TCommandSet {
  public:
    TCommandSet() = default;  // empty
    TCommandSet(std::initializer_list<std::uint16_t> commands);
    static TCommandSet All();

    bool Has(std::uint16_t command) const { return bits_.test(command); }
    void Add(std::uint16_t command) { bits_.set(command); }
    void Remove(std::uint16_t command) { bits_.reset(command); }
    bool Empty() const { return bits_.none(); }

    TCommandSet& operator+=(const TCommandSet& other);  // union
    TCommandSet& operator-=(const TCommandSet& other);  // difference
    bool operator==(const TCommandSet& other) const = default;

  private:
    std::bitset<0x10000> bits_;
};

}  // namespace kalviron
