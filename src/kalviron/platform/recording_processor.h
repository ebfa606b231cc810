// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "kalviron/platform/chip_state.h"
#include "kalviron/platform/processor.h"
#include "kalviron/platform/processor_operation.h"
#include "kalviron/platform/simulated_chip.h"

namespace kalviron {

// A SimulatedChip in memory that keeps every operation as its trace line ("out 22 c0", "cli",
// ...): tests compare exact sequences without any file, and a dry run prints what it would do.
class RecordingProcessor final : public Processor {
  public:
    RecordingProcessor() = default;
    explicit RecordingProcessor(const ChipState& state) : chip_(state) {}

    void OutByte(std::uint8_t port, std::uint8_t value) override {
        chip_.OutByte(port, value);
        Record({ProcessorOperation::Kind::Out, port, value});
    }
    std::uint8_t InByte(std::uint8_t port) override {
        const std::uint8_t value = chip_.InByte(port);
        Record({ProcessorOperation::Kind::In, port, value});
        return value;
    }
    std::uint32_t ReadCR0() override {
        const std::uint32_t value = chip_.ReadCR0();
        Record({ProcessorOperation::Kind::ReadCR0, 0, value});
        return value;
    }
    void WriteCR0(std::uint32_t value) override {
        chip_.WriteCR0(value);
        Record({ProcessorOperation::Kind::WriteCR0, 0, value});
    }
    void InvalidateCache() override {
        chip_.InvalidateCache();
        Record({ProcessorOperation::Kind::Invalidate});
    }
    void DisableInterrupts() override {
        chip_.DisableInterrupts();
        Record({ProcessorOperation::Kind::Disable});
    }
    void EnableInterrupts() override {
        chip_.EnableInterrupts();
        Record({ProcessorOperation::Kind::Enable});
    }

    // The trace lines so far, without line feeds.
    const std::vector<std::string>& Lines() const { return lines_; }
    void ClearLines() { lines_.clear(); }
    const ChipState& State() const { return chip_.State(); }
    ChipState& State() { return chip_.State(); }

  private:
    void Record(const ProcessorOperation& operation) {
        char line[kMaxTraceLineLength];
        const std::size_t n = FormatTraceLine(operation, line);
        lines_.emplace_back(line, n - 1);
    }

    SimulatedChip chip_;
    std::vector<std::string> lines_;
};

}  // namespace kalviron
