// SPDX-License-Identifier: MIT
#pragma once

#include "kalviron/framework/views/t_group.h"

namespace kalviron {

class TBackground;

// The area between the menu bar and the status line where windows and dialogs run. Its first
// subview is the background; it has no palette, so its subviews map straight into the
// application's.
class TDeskTop : public TGroup {
  public:
    static constexpr char DefaultPattern = '\xB0';  // light shade

    explicit TDeskTop(const TRect& bounds);

    void HandleEvent(TEvent& event) override;

    TBackground* Background = nullptr;  // a subview, owned as the others
};

}  // namespace kalviron
