// SPDX-License-Identifier: MIT
#pragma once

#include "kalviron/usertv/t_work_button.h"

namespace kalviron {

// The "File" box's buttons. Both ask for a file name first (KALVIRON.REG proposed) and act on
// the configuration dialog that holds them, which stays open; every failure is one message.

// Replaces every value of the dialog with those of a register file.
class TReadFileButton : public TWorkButton {
  public:
    using TWorkButton::TWorkButton;
    void DoTheWork() override;
};

// Validates the dialog, then saves its values as a register file. An existing file is replaced
// only after the user said Yes, and only whole: a failed write leaves it as it was.
class TWriteFileButton : public TWorkButton {
  public:
    using TWorkButton::TWorkButton;
    void DoTheWork() override;
};

// Their prompts and messages.
inline constexpr const char* kReadPrompt = "Filename to read into dialog:";
inline constexpr const char* kWritePrompt = "Filename to write dialog to:";
inline constexpr const char* kCannotFindFile = "Cannot find file.";
inline constexpr const char* kErrorReadingFile = "Error reading file.";
inline constexpr const char* kFileExists = "File exists!  Over-write?";
inline constexpr const char* kErrorCreatingFile = "Error creating file.";
inline constexpr const char* kErrorWritingFile = "Error writing file.";

}  // namespace kalviron
