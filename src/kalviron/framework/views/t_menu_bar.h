// SPDX-License-Identifier: MIT
#pragma once

#include "kalviron/framework/views/t_view.h"

namespace kalviron {

// The top row of the application. This program has no menus, so the bar stays empty: a blank
// row in colour index 1 (the application's menu bar colour).
class TMenuBar : public TView {
  public:
    explicit TMenuBar(const TRect& bounds);

    void Draw() override;
    const TPalette* GetPalette() const override;
};

}  // namespace kalviron
