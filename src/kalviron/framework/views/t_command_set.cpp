// SPDX-License-Identifier: MIT
#include "kalviron/framework/views/t_command_set.h"

namespace kalviron {

// Keeps one bit for each 16-bit value, so no command is out of range, adding one twice changes
// nothing, and union and difference work on the whole set at once.
TCommandSet::TCommandSet(std::initializer_list<std::uint16_t> commands) {
    for (std::uint16_t command : commands) Add(command);
}

TCommandSet TCommandSet::All() {
    TCommandSet all;
    all.bits_.set();
    return all;
}

TCommandSet& TCommandSet::operator+=(const TCommandSet& other) {
    bits_ |= other.bits_;
    return *this;
}

TCommandSet& TCommandSet::operator-=(const TCommandSet& other) {
    bits_ &= ~other.bits_;
    return *this;
}

}  // namespace kalviron
