// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

#include "kalviron/framework/views/t_window.h"

namespace kalviron {

class TStream;
struct TStreamRec;

// A gray window of controls, usually run modally. It ends its modal run on cmOK, cmCancel, cmYes
// and cmNo (and on no other command); Esc gives cmCancel, Enter presses the default button
// (a cmDefault broadcast), the close icon gives cmCancel. Cancelling never asks the controls.
class TDialog : public TWindow {
  public:
    // `title` is UTF-8 (utf8_text.h).
    TDialog(const TRect& bounds, std::string_view title);
    explicit TDialog(TStream& s);  // Load

    const TPalette* GetPalette() const override;  // the application's entries 32 to 63
    void HandleEvent(TEvent& event) override;
    bool Valid(std::uint16_t command) override;
};

extern const TStreamRec RDialog;

}  // namespace kalviron
