// SPDX-License-Identifier: MIT
#include "workbench_status_line.h"

#include <utility>

#include "workbench_menus.h"

namespace kalviron {

TWorkbenchStatusLine::TWorkbenchStatusLine(const TRect& bounds, std::unique_ptr<TStatusDef> defs)
    : TStatusLine(bounds, std::move(defs)) {}

std::string TWorkbenchStatusLine::Hint(std::uint16_t helpCtx) {
    return MenuHint(helpCtx);
}

}  // namespace kalviron
