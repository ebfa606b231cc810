// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "kalviron/framework/views/t_view.h"

namespace kalviron {

class TStream;
struct TStreamRec;

// The border of a window, covering the whole window behind its other subviews: a double line
// while the window is active, a single one while it is passive or being dragged, the title
// centred on the top line and, on an active window, the close icon "[■]" at the top left (with
// wfClose) and the zoom icon at the top right (with wfZoom: "[↑]", or "[↕]" while zoomed). A
// click on an icon sends cmClose or cmZoom to the window, as does a double click on the top line
// cmZoom; dragging the top line moves a window that can be moved (wfMove), dragging the bottom
// right corner resizes one that can grow (wfGrow).
class TFrame : public TView {
  public:
    explicit TFrame(const TRect& bounds);
    explicit TFrame(TStream& s);  // Load

    void Draw() override;
    const TPalette* GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(std::uint16_t state, bool enable) override;

    // The columns of the close icon on the top line, and of the zoom icon counted from the
    // right edge (the last column is 1).
    static constexpr int CloseIconLeft = 2;
    static constexpr int CloseIconRight = 4;
    static constexpr int ZoomIconLeftFromRight = 5;
    static constexpr int ZoomIconRightFromRight = 3;

  private:
    bool OverCloseIcon(TPoint local) const;
    bool OverZoomIcon(TPoint local) const;
    bool HasIcon(std::uint8_t flag) const;
    void TrackIcon(TEvent& event, std::uint16_t command, bool (TFrame::*over)(TPoint) const);
    void DragWindow(TEvent& event, std::uint8_t mode);
};

extern const TStreamRec RFrame;

}  // namespace kalviron
