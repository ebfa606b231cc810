// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

#include "kalviron/framework/views/t_view.h"

namespace kalviron {

// The cursor's line and column (from 1) in an editor window's bottom frame row, "*" before them
// while the text is modified; drawn on the frame's line, in its colours.
class TIndicator : public TView {
  public:
    explicit TIndicator(const TRect& bounds);

    void Draw() override;
    const TPalette* GetPalette() const override;
    void SetState(std::uint16_t state, bool enable) override;
    // line and column from 0; redraws on a change.
    void SetValue(std::size_t line, std::size_t column, bool modified);

    std::size_t Line = 0;
    std::size_t Column = 0;
    bool Modified = false;
};

}  // namespace kalviron
