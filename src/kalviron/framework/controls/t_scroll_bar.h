// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

#include "kalviron/framework/views/t_view.h"

namespace kalviron {

class TStream;
struct TStreamRec;

// Scroll bar parts (the part of the bar under the mouse).
inline constexpr int sbLeftArrow = 0;
inline constexpr int sbRightArrow = 1;
inline constexpr int sbPageLeft = 2;
inline constexpr int sbPageRight = 3;
inline constexpr int sbUpArrow = 4;
inline constexpr int sbDownArrow = 5;
inline constexpr int sbPageUp = 6;
inline constexpr int sbPageDown = 7;
inline constexpr int sbIndicator = 8;

// A scroll bar, vertical when it is one column wide, else horizontal: two arrows, the page
// areas and the thumb, which shows where Value lies between Min and Max.
//
// A click on an arrow steps by ArStep, on a page area by PgStep, repeating while the button is
// held (evMouseAuto); the thumb can be dragged. Every click first broadcasts cmScrollBarClicked
// to the owner, every change of Value cmScrollBarChanged, both with the bar as InfoPtr.
// Not selectable.
class TScrollBar : public TView {
  public:
    explicit TScrollBar(const TRect& bounds);
    explicit TScrollBar(TStream& s);  // Load

    void Draw() override;
    const TPalette* GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    // Told after Value changed: broadcasts cmScrollBarChanged to the owner.
    virtual void ScrollDraw();
    // The change of Value for a click on `part`.
    virtual int ScrollStep(int part);
    // Max below Min becomes Min, Value is kept within them; redraws on a change.
    void SetParams(int value, int min, int max, int pgStep, int arStep);
    void SetRange(int min, int max);
    void SetStep(int pgStep, int arStep);
    void SetValue(int value);
    void Store(TStream& s) const override;

    bool Vertical() const { return Size.x == 1; }

    int Value = 0;
    int Min = 0;
    int Max = 0;
    int PgStep = 1;
    int ArStep = 1;
    // Arrow before, arrow after, page area, thumb, page area when Min == Max.
    std::array<std::uint8_t, 5> Chars{};

  protected:
    int GetPos() const;   // the thumb's cell along the bar
    int GetSize() const;  // the bar's length, 3 at least

  private:
    void DrawPos(int pos);
    int GetPartCode(TPoint local, int thumb) const;
    void HandleKey(TEvent& event);
    void TrackThumb(TEvent& event);
};

extern const TStreamRec RScrollBar;

}  // namespace kalviron
