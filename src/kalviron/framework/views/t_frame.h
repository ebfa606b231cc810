// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "kalviron/framework/views/t_view.h"

namespace kalviron {

class TStream;
struct TStreamRec;

// The border of a window, covering the whole window behind its other subviews: a double line
// while the window is active, a single one while it is passive or being dragged, the title
// centred on the top line and, on an active window that can be closed, the close icon "[■]" at
// the top left. A click on the icon sends cmClose to the window; dragging the top line moves a
// window that can be moved.
class TFrame : public TView {
  public:
    explicit TFrame(const TRect& bounds);
    explicit TFrame(TStream& s);  // Load

    void Draw() override;
    const TPalette* GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(std::uint16_t state, bool enable) override;

    // The columns of the close icon on the top line.
    static constexpr int CloseIconLeft = 2;
    static constexpr int CloseIconRight = 4;

  private:
    bool OverCloseIcon(TPoint local) const;
    bool HasCloseIcon() const;
    void TrackCloseIcon(TEvent& event);
    void DragWindow(TEvent& event, std::uint8_t mode);
};

extern const TStreamRec RFrame;

}  // namespace kalviron
