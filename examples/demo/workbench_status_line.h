// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "kalviron/framework/views/t_status_line.h"

namespace kalviron {

// The workbench's status line: its keys, and the highlighted menu item's hint.
class TWorkbenchStatusLine : public TStatusLine {
  public:
    TWorkbenchStatusLine(const TRect& bounds, std::unique_ptr<TStatusDef> defs);

    std::string Hint(std::uint16_t helpCtx) override;
};

}  // namespace kalviron
