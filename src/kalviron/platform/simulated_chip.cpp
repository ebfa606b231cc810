// SPDX-License-Identifier: MIT
#include "kalviron/platform/simulated_chip.h"

namespace kalviron {

namespace {
constexpr std::uint8_t kOpenBus = 0xFF;
}

void SimulatedChip::OutByte(std::uint8_t port, std::uint8_t value) {
    if (port == kIndexPort) {
        state_.indexLatched = true;
        state_.index = value;
    } else if (port == kDataPort && state_.indexLatched) {
        state_.registers[state_.index] = value;
        state_.indexLatched = false;
        state_.index = 0;
    }
}

std::uint8_t SimulatedChip::InByte(std::uint8_t port) {
    if (port != kDataPort || !state_.indexLatched) return kOpenBus;
    const std::uint8_t value = state_.registers[state_.index];
    state_.indexLatched = false;
    state_.index = 0;
    return value;
}

void SimulatedChip::WriteCR0(std::uint32_t value) {
    state_.cr0 = value;
    // An enabled cache fills again as it runs; only INVD with the cache off leaves it empty.
    if ((value & kCR0CacheDisable) == 0) state_.cacheValid = true;
}

}  // namespace kalviron
