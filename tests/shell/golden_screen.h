// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "kalviron/base/version.h"

namespace kalviron {

// The title row: the title centred, with the version the build gives ("... Program v1.20"
// from column 19).
inline std::string GoldenTitleRow() {
    const std::string title =
        "KALVIRON Cache Configuration Program v" + std::string(kVersionMajorMinor);
    const std::size_t left = (80 - title.size()) / 2;
    return std::string(left, ' ') + title + std::string(80 - left - title.size(), ' ');
}

// The program's screen as it opens on a chip whose registers all read 0 (under "-x", or a chip
// at reset): 80 by 25, in UTF-8.
inline const std::string kGoldenScreen[25] = {
    GoldenTitleRow(),
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░╔═[■]══════════ Edit Cache Configuration Registers ══════════════╗░░░░░░░",
    "░░░░░░░║ CCR0, CCR1:                                                    ║░░░░░░░",
    "░░░░░░░║  [0] NC0         Non Cache 1  disabled    ▲    ┌─CPU──────┐    ║░░░░░░░",
    "░░░░░░░║  [0] NC1           000000       4K        ■    │   Read  ▄│    ║░░░░░░░",
    "░░░░░░░║  [0] A20M                       8K        ▼    │  ▀▀▀▀▀▀▀▀│    ║░░░░░░░",
    "░░░░░░░║  [0] KEN                                       │  Write  ▄│    ║░░░░░░░",
    "░░░░░░░║  [0] FLUSH       Non Cache 2  disabled    ▲    │  ▀▀▀▀▀▀▀▀│    ║░░░░░░░",
    "░░░░░░░║  [0] BARB          000000       4K        ■    └──────────┘    ║░░░░░░░",
    "░░░░░░░║  [0] CO                         8K        ▼    ┌─File─────┐    ║░░░░░░░",
    "░░░░░░░║  [0] SUSPEND                                   │   Read  ▄│    ║░░░░░░░",
    "░░░░░░░║  [0] RPL         Non Cache 3  disabled    ▲    │  ▀▀▀▀▀▀▀▀│    ║░░░░░░░",
    "░░░░░░░║                    000000       4K        ■    │  Write  ▄│    ║░░░░░░░",
    "░░░░░░░║                                 8K        ▼    │  ▀▀▀▀▀▀▀▀│    ║░░░░░░░",
    "░░░░░░░║                                                └──────────┘    ║░░░░░░░",
    "░░░░░░░║                  Non Cache 4  disabled    ▲        Quit  ▄     ║░░░░░░░",
    "░░░░░░░║                    000000       4K        ■       ▀▀▀▀▀▀▀▀     ║░░░░░░░",
    "░░░░░░░║                                 8K        ▼                    ║░░░░░░░",
    "░░░░░░░╚════════════════════════════════════════════════════════════════╝░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    " F1 Help                                (c) The KALVIRON utility developers     ",
};

}  // namespace kalviron
