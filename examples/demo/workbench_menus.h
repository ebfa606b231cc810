// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kalviron/framework/views/t_menu_item.h"

namespace kalviron {

// The workbench's own commands (the controls dialog's buttons take 200 and 201).
inline constexpr std::uint16_t cmControls = 210;  // opens the dialog of controls
inline constexpr std::uint16_t cmAbout = 211;     // the About box

// The help contexts of the menu items: the status line's hint while one is highlighted, and its
// topic in DEMO.HLP for F1 there.
enum TMenuHelpCtx : std::uint16_t {
    hcOpen = 30,
    hcSave,
    hcSaveAs,
    hcCloseFile,
    hcExit,
    hcTile = 40,
    hcCascade,
    hcNext,
    hcZoom,
    hcCloseWindow,
    hcControls = 50,
    hcAbout = 60,
};

// The menu bar's tree: File, Window, Demo and Help.
std::vector<TMenuItem> WorkbenchMenus();

// The hint of a menu item's context, in UTF-8; empty for any other context.
std::string MenuHint(std::uint16_t helpCtx);

}  // namespace kalviron
