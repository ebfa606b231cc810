// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "kalviron/framework/controls/t_static_text.h"

namespace kalviron {

// A static text in the colour of the status line's normal text: entry 2 of its owner's
// palette, which for a view of the application is the status line's.
class TStaticTextStatus : public TStaticText {
  public:
    using TStaticText::TStaticText;  // (bounds, text)

    const TPalette* GetPalette() const override;
};

}  // namespace kalviron
