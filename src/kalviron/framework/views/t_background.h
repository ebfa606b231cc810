// SPDX-License-Identifier: MIT
#pragma once

#include "kalviron/framework/views/t_view.h"

namespace kalviron {

// The desktop's back wall: its area filled with one pattern character in colour index 1.
class TBackground : public TView {
  public:
    TBackground(const TRect& bounds, char pattern);

    void Draw() override;
    const TPalette* GetPalette() const override;

    char Pattern;
};

}  // namespace kalviron
