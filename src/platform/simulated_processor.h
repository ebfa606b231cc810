#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/chip_state.h"
#include "platform/processor.h"
#include "platform/processor_operation.h"
#include "platform/simulated_chip.h"

// Where the simulated processor keeps its state and writes its trace.
struct SimulatedProcessorFiles {
    std::string statePath;            // empty: the state lives in memory only
    bool createStateFolders = false;  // make missing folders of statePath (the default place)
    std::string tracePath;            // empty: no trace
    bool stateReadOnly = false;       // the state file is read but never written (a dry run)

    // From KALVIRON_CPU_STATE and KALVIRON_CPU_TRACE; without the first, the state file is
    // $XDG_STATE_HOME/kalviron/processor, or ~/.local/state/kalviron/processor. Null or empty
    // values count as unset, and so does a relative XDG_STATE_HOME.
    static SimulatedProcessorFiles From(const char* cpuState, const char* cpuTrace,
                                        const char* xdgStateHome, const char* home);
    static SimulatedProcessorFiles FromEnvironment();
};

// The default build's processor: a SimulatedChip whose state outlives the process in a state
// file, as a real chip keeps its registers until reset, and whose every operation can be traced
// as one line appended to a file.
//
// The state is read at the first operation (a missing file is a chip at reset; a damaged one is
// reported in one line on stderr and taken as reset) and written back, by replacing the file
// atomically, only when it changed. Trace lines and the state go out after each operation while
// interrupts are enabled, except between an index write and its data access; while interrupts are
// masked, the lines are kept in a buffer that was reserved beforehand, so that window holds no
// call that can wait or allocate, and they go out with the `sti`.
class SimulatedProcessor final : public Processor {
  public:
    explicit SimulatedProcessor(SimulatedProcessorFiles files);
    ~SimulatedProcessor() override;
    SimulatedProcessor(const SimulatedProcessor&) = delete;
    SimulatedProcessor& operator=(const SimulatedProcessor&) = delete;

    void OutByte(std::uint8_t port, std::uint8_t value) override;
    std::uint8_t InByte(std::uint8_t port) override;
    std::uint32_t ReadCR0() override;
    void WriteCR0(std::uint32_t value) override;
    void InvalidateCache() override;
    void DisableInterrupts() override;
    void EnableInterrupts() override;

    // Writes out the pending trace lines, and the state if it changed.
    void Flush();
    // The chip's state as it is now (read from the state file if no operation has run yet).
    const ChipState& State();

  private:
    void Load();
    void Done(const ProcessorOperation& operation);
    void FlushTrace();
    void SaveState();
    void Complain(std::string_view what, std::string_view reason, bool startsFromReset) const;

    SimulatedProcessorFiles files_;
    SimulatedChip chip_;
    bool loaded_ = false;
    std::optional<ChipState> onDisk_;  // no value: the file must be written at the next flush
    std::array<char, 4096> pending_{};
    std::size_t pendingLength_ = 0;
    int traceFd_ = -1;
    bool traceFailed_ = false;
    bool saveFailed_ = false;
};
