// SPDX-License-Identifier: MIT
#pragma once

#include "kalviron/usertv/t_work_button.h"

namespace kalviron {

// The "CPU" box's buttons. Both act on the dialog that holds them, the configuration dialog,
// which stays open.

// Reads the processor's registers and replaces every value of the dialog with them.
class TReadRegsButton : public TWorkButton {
  public:
    using TWorkButton::TWorkButton;
    void DoTheWork() override;
};

// Validates the dialog (a bad start address shows its message and stops it) and writes its
// values to the processor with the cache-safe sequence.
class TWriteRegsButton : public TWorkButton {
  public:
    using TWorkButton::TWorkButton;
    void DoTheWork() override;
};

}  // namespace kalviron
