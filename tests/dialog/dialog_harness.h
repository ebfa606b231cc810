// SPDX-License-Identifier: MIT
#pragma once

// The configuration dialog run modally in the memory terminal, on a recording processor, as
// the application runs it: built, focused on its first control, loaded from the registers.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "kalviron/dialog/config_dialog.h"
#include "kalviron/dialog/hex_tables.h"
#include "kalviron/dialog/kv_dialog_rec.h"
#include "kalviron/dialog/t_size_collection.h"
#include "kalviron/framework/views/t_desktop.h"
#include "kalviron/platform/recording_processor.h"
#include "kalviron/registers/register_access.h"
#include "support/current_folder.h"
#include "support/test_application.h"

namespace kalviron {

namespace dialog_test {

using test_support::ScopedCurrentFolder;

class ConfigDialogRun : public test_support::ScriptedRun<test_support::TProbedApplication> {
  public:
    explicit ConfigDialogRun(const ChipState& chip = ChipState{}, int colorMode = 0)
        : ScriptedRun(TPoint{80, 25}, colorMode), cpu(chip), sizes_(NewSizeCollection()) {
        NCSizes = sizes_.get();
        FillHexTables();
        BlockRegisterAccesses = false;
        SetProcessor(cpu);
        Start();
    }
    ~ConfigDialogRun() {
        dialog.reset();
        app.reset();
        ClearProcessor();
        NCSizes = nullptr;
    }
    ConfigDialogRun(const ConfigDialogRun&) = delete;
    ConfigDialogRun& operator=(const ConfigDialogRun&) = delete;

    // The dialog as the program opens it: read from the processor, focused on the register
    // bits, loaded. The reading is not part of what a test traces.
    void Open() {
        dialog = OpenConfigDialog();
        cpu.ClearLines();
    }
    // Runs it until it closes or the script ends; its result.
    std::uint16_t Run() {
        if (!dialog) Open();
        return DeskTop->ExecView(dialog.get());
    }

    // A click on the cell (x, y) of the dialog (its frame's top-left corner is (0, 0)).
    void Click(int x, int y, bool isDouble = false) {
        terminal.PushMouseClick(DialogOrigin() + TPoint{x, y}, isDouble);
    }
    // Where the dialog's corner is on the screen (it lies on the desktop at (7, 3)).
    TPoint DialogOrigin() const { return DeskTop->Origin + TPoint{7, 3}; }
    TView* Control(int index) const { return dialog->At(index); }
    int CurrentIndex() const { return dialog->IndexOf(dialog->Current); }
    TKVDialogRec Data() const {
        TKVDialogRec rec;
        dialog->GetData(&rec);
        return rec;
    }
    void Load(const TKVDialogRec& rec) { dialog->SetData(&rec); }

    RecordingProcessor cpu;
    std::unique_ptr<TDialog> dialog;

  private:
    std::unique_ptr<TSizeCollection> sizes_;
};

// Indexes of the controls of the configuration dialog among its subviews (the window's frame
// is subview 0).
namespace ctl {
inline constexpr int kChecks = 1;
inline constexpr int kChecksLabel = 2;
inline constexpr int kStart[4] = {3, 7, 11, 15};
inline constexpr int kStartLabel[4] = {4, 8, 12, 16};
inline constexpr int kList[4] = {5, 9, 13, 17};
inline constexpr int kScrollBar[4] = {6, 10, 14, 18};
inline constexpr int kCpuBox = 19;
inline constexpr int kCpuRead = 20;
inline constexpr int kCpuWrite = 21;
inline constexpr int kFileBox = 22;
inline constexpr int kFileRead = 23;
inline constexpr int kFileWrite = 24;
inline constexpr int kQuit = 25;
}  // namespace ctl

// The ten register bytes of a chip state in the order of a register file.
inline std::vector<std::uint8_t> KVBytes(const ChipState& s) {
    std::vector<std::uint8_t> v;
    for (int r : {0xC0, 0xC1, 0xC5, 0xC6, 0xC8, 0xC9, 0xCB, 0xCC, 0xCE, 0xCF}) {
        v.push_back(s.registers[static_cast<std::size_t>(r)]);
    }
    return v;
}

inline ChipState ChipWith(std::initializer_list<std::pair<int, std::uint8_t>> registers) {
    ChipState s;
    for (const auto& [index, value] : registers)
        s.registers[static_cast<std::size_t>(index)] = value;
    return s;
}

}  // namespace dialog_test

}  // namespace kalviron
