// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "kalviron/base/counted_string.h"
#include "kalviron/framework/views/t_dialog.h"

namespace kalviron {

// The small dialog that asks for a register file's name: the prompt, an input line of up to 40
// characters (blanks trimmed, case kept), Ok (the default) and Cancel. Built, not run; its data
// is one String40.
std::unique_ptr<TDialog> MakeFileDialog(std::string_view Msg);

// The name proposed by both file commands.
inline constexpr std::string_view kDefaultRegisterFileName = "KALVIRON.REG";

// Runs the file-name dialog on the desktop with "KALVIRON.REG" proposed, and leaves in
// `fileName` what it holds when it closes. Answers cmOK only when the user confirmed.
std::uint16_t AskFileName(std::string_view prompt, String40& fileName);

}  // namespace kalviron
