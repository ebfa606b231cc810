// SPDX-License-Identifier: MIT
#pragma once

#include "kalviron/platform/chip_state.h"
#include "kalviron/platform/processor.h"

namespace kalviron {

// The KALVIRON chip in memory: the configuration registers behind the index and data ports, CR0,
// the interrupt flag and the cache's validity. It keeps nothing on disk and traces nothing.
//
// Port 22h latches an index; the next access to port 23h reaches that register and uses the
// latch up, so every data access needs its own index write. Port 23h without a latched index
// reaches no register (a read gives FFh, as an open bus does), and so does any other port.
class SimulatedChip : public Processor {
  public:
    SimulatedChip() = default;
    explicit SimulatedChip(const ChipState& state) : state_(state) {}

    void OutByte(std::uint8_t port, std::uint8_t value) override;
    std::uint8_t InByte(std::uint8_t port) override;
    std::uint32_t ReadCR0() override { return state_.cr0; }
    void WriteCR0(std::uint32_t value) override;
    void InvalidateCache() override { state_.cacheValid = false; }
    void DisableInterrupts() override { state_.interruptsEnabled = false; }
    void EnableInterrupts() override { state_.interruptsEnabled = true; }

    const ChipState& State() const { return state_; }
    ChipState& State() { return state_; }

  private:
    ChipState state_;
};

}  // namespace kalviron
