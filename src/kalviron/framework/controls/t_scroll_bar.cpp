// SPDX-License-Identifier: MIT
#include "kalviron/framework/controls/t_scroll_bar.h"

#include <algorithm>
#include <limits>

#include "kalviron/framework/streams/t_stream.h"
#include "kalviron/framework/streams/t_stream_rec.h"
#include "kalviron/framework/terminal/keys.h"
#include "kalviron/framework/views/t_group.h"

namespace kalviron {

// Turns clicks, thumb drags and keys into changes of one bounded number and draws the thumb where
// that number lies. HandleEvent sorts the input: keys go to HandleKey, a press on the thumb to
// TrackThumb, and the other parts step by ScrollStep. All three paths end in SetParams, which
// clamps, redraws and then has ScrollDraw tell the owner. GetPos maps the value to a cell and
// TrackThumb maps a cell back, so the two formulas must change together.
const TStreamRec RScrollBar = MakeStreamRec<TScrollBar>(24);

namespace {

// Arrow before, arrow after, page area, thumb, page area with nothing to scroll (CP437).
constexpr std::array<std::uint8_t, 5> kVChars{0x1E, 0x1F, 0xB1, 0xFE, 0xB2};
constexpr std::array<std::uint8_t, 5> kHChars{0x11, 0x10, 0xB1, 0xFE, 0xB2};

// Steps read from a stream stay sensible.
constexpr int kMaxStep = 0xFFFF;

// value + delta without overflow (the steps may come from a stream).
int AddClamped(int value, int delta) {
    // Summed in 64 bits: the largest int plus 1 is cut back to the largest int instead of wrapping
    // to a negative value.
    const long long sum = static_cast<long long>(value) + delta;
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

// The keys of a vertical and of a horizontal bar, side by side: each steps as a click on that
// part of the bar does, or goes to one end.
constexpr int kToMin = -1;
// Both end markers are negative, so they cannot be taken for a part code (0 to 8).
constexpr int kToMax = -2;

struct KeyBinding {
    std::uint16_t Vertical;
    std::uint16_t Horizontal;
    int Part;
};

// Vertical keys use the horizontal part codes too: ScrollStep looks at the two low bits only,
// which are the same for both directions.
constexpr std::array<KeyBinding, 6> kKeys{{
    {kbUp, kbLeft, sbLeftArrow},
    {kbDown, kbRight, sbRightArrow},
    {kbPgUp, kbCtrlLeft, sbPageLeft},
    {kbPgDn, kbCtrlRight, sbPageRight},
    {kbCtrlPgUp, kbHome, kToMin},
    {kbCtrlPgDn, kbEnd, kToMax},
}};

void Broadcast(TGroup* owner, std::uint16_t command, void* info) {
    if (owner == nullptr) return;
    TEvent e = TEvent::Broadcast(command, info);
    owner->HandleEvent(e);
}

}  // namespace

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
    if (Vertical()) {
        GrowMode = gfGrowLoX | gfGrowHiX | gfGrowHiY;
        Chars = kVChars;
    } else {
        GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
        Chars = kHChars;
    }
}

// Reads the fields in the order Store writes them. They are set directly, not through SetParams,
// so loading neither draws nor broadcasts.
TScrollBar::TScrollBar(TStream& s) : TView(s) {
    Value = s.ReadI32();
    Min = s.ReadI32();
    Max = s.ReadI32();
    PgStep = s.ReadI32();
    ArStep = s.ReadI32();
    s.Read(Chars.data(), Chars.size());
    // Keep the numbers consistent whatever the stream said.
    Max = std::max(Max, Min);
    // Needs Max corrected first: std::clamp is undefined when its lower bound exceeds the upper.
    Value = std::clamp(Value, Min, Max);
    PgStep = std::clamp(PgStep, 0, kMaxStep);
    ArStep = std::clamp(ArStep, 0, kMaxStep);
}

void TScrollBar::Store(TStream& s) const {
    TView::Store(s);
    s.WriteI32(Value);
    s.WriteI32(Min);
    s.WriteI32(Max);
    s.WriteI32(PgStep);
    s.WriteI32(ArStep);
    s.Write(Chars.data(), Chars.size());
}

const TPalette* TScrollBar::GetPalette() const {
    // page area, arrows, thumb
    static const TPalette palette("\x04\x05\x05");
    return &palette;
}

int TScrollBar::GetSize() const {
    // Two arrows and one thumb cell are the least a bar has; this also keeps GetSize() - 3 in
    // GetPos from going negative.
    return std::max(3, Vertical() ? Size.y : Size.x);
}

// Rounds to the nearest cell between the arrows, 1 to GetSize() - 2. With 10 cells, range 0 to 100
// and Value 50: (50 * 7 + 50) / 100 + 1 = 5.
int TScrollBar::GetPos() const {
    const long long range = static_cast<long long>(Max) - Min;
    // An empty range would divide by zero below.
    if (range <= 0) return 1;
    const long long offset = static_cast<long long>(Value) - Min;
    return static_cast<int>((offset * (GetSize() - 3) + range / 2) / range + 1);
}

void TScrollBar::Draw() {
    DrawPos(GetPos());
}

void TScrollBar::DrawPos(int pos) {
    const int s = GetSize() - 1;
    const auto page = static_cast<std::uint8_t>(GetColor(1));
    const auto arrows = static_cast<std::uint8_t>(GetColor(2));
    TDrawBuffer b;
    b.MoveChar(0, static_cast<char>(Chars[0]), arrows, 1);
    if (Max == Min) {
        b.MoveChar(1, static_cast<char>(Chars[4]), page, s - 1);
    } else {
        b.MoveChar(1, static_cast<char>(Chars[2]), page, s - 1);
        b.MoveChar(pos, static_cast<char>(Chars[3]), static_cast<std::uint8_t>(GetColor(3)), 1);
    }
    b.MoveChar(s, static_cast<char>(Chars[1]), arrows, 1);
    WriteBuf(0, 0, Size.x, Size.y, b);
}

void TScrollBar::ScrollDraw() {
    Broadcast(Owner, cmScrollBarChanged, this);
}

int TScrollBar::ScrollStep(int part) {
    // Bit 1 of the part code chooses page or arrow step, bit 0 the direction: sbPageUp (6) gives
    // -PgStep, sbDownArrow (5) gives +ArStep.
    const int step = (part & 2) != 0 ? PgStep : ArStep;
    return (part & 1) == 0 ? -step : step;
}

void TScrollBar::SetParams(int value, int min, int max, int pgStep, int arStep) {
    max = std::max(max, min);
    value = std::clamp(value, min, max);
    const int old = Value;
    PgStep = pgStep;
    ArStep = arStep;
    // New steps alone are stored without a redraw or broadcast.
    if (old != value || min != Min || max != Max) {
        Value = value;
        Min = min;
        Max = max;
        DrawView();
        // Runs last, so the owner's handlers already see the new value and range. A range change
        // that forces Value to move is reported as well.
        if (old != value) ScrollDraw();
    }
}

void TScrollBar::SetRange(int min, int max) {
    SetParams(Value, min, max, PgStep, ArStep);
}

void TScrollBar::SetStep(int pgStep, int arStep) {
    SetParams(Value, Min, Max, pgStep, arStep);
}

void TScrollBar::SetValue(int value) {
    SetParams(value, Min, Max, PgStep, ArStep);
}

int TScrollBar::GetPartCode(TPoint local, int thumb) const {
    if (!GetExtent().Contains(local)) return -1;
    const int mark = Vertical() ? local.y : local.x;
    const int s = GetSize() - 1;
    // With Min == Max no thumb is drawn, so its cell counts as page area.
    if (mark == thumb && Max != Min) return sbIndicator;
    int part = 0;
    if (mark < 1) {
        part = sbLeftArrow;
    } else if (mark < thumb) {
        part = sbPageLeft;
    } else if (mark < s) {
        part = sbPageRight;
    } else {
        part = sbRightArrow;
    }
    // Adding 4 turns a horizontal code into its vertical twin: sbPageLeft (2) becomes sbPageUp
    // (6).
    return Vertical() ? part + 4 : part;
}

void TScrollBar::TrackThumb(TEvent& event) {
    TRect extent = GetExtent();
    // The mouse may stray one cell off the bar without losing the drag.
    extent.Grow(1, 1);
    const int s = GetSize() - 1;
    int pos = GetPos();
    bool tracking = true;
    do {
        const TPoint mouse = MakeLocal(event.Mouse.Where);
        tracking = extent.Contains(mouse);
        // Outside that margin the thumb jumps back to the cell of the unchanged Value; only the
        // drawing follows the mouse until the loop ends.
        const int i =
            tracking ? std::clamp(Vertical() ? mouse.y : mouse.x, 1, std::max(1, s - 1)) : GetPos();
        if (i != pos) {
            DrawPos(i);
            pos = i;
        }
    } while (MouseEvent(event, evMouseMove));
    // Without s > 2 the division by cells could be by zero.
    if (tracking && s > 2) {
        const long long cells = s - 2;
        const long long range = static_cast<long long>(Max) - Min;
        // The inverse of GetPos, rounded: with 10 cells and range 0 to 100, cell 5 gives (4 * 100
        // + 3) / 7 = 57, and the last cell, 8, gives exactly 100.
        SetValue(static_cast<int>(((pos - 1) * range + cells / 2) / cells + Min));
    } else {
        DrawView();  // back where it was
    }
}

void TScrollBar::HandleKey(TEvent& event) {
    const std::uint16_t key = event.KeyDown.KeyCode;
    const auto binding = std::find_if(kKeys.begin(), kKeys.end(), [&](const KeyBinding& b) {
        return (Vertical() ? b.Vertical : b.Horizontal) == key;
    });
    // An unbound key leaves the event uncleared for other views.
    if (binding == kKeys.end()) return;
    // The bar's own steps: an override of ScrollStep is for clicks.
    const int part = binding->Part;
    const int value = part == kToMin   ? Min
                      : part == kToMax ? Max
                                       : AddClamped(Value, TScrollBar::ScrollStep(part));
    Broadcast(Owner, cmScrollBarClicked, this);
    SetValue(value);
    ClearEvent(event);
}

void TScrollBar::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.What == evKeyDown) {
        if (GetState(sfVisible)) HandleKey(event);
        return;
    }
    if (event.What != evMouseDown) return;
    Broadcast(Owner, cmScrollBarClicked, this);
    const int part = GetPartCode(MakeLocal(event.Mouse.Where), GetPos());
    if (part == sbIndicator) {
        TrackThumb(event);
    } else if (part >= 0) {
        // Steps again for every auto-repeat while the mouse stays on the same part.
        do {
            // The thumb's cell is worked out anew each time, so paging stops once the thumb
            // arrives under the mouse.
            if (GetPartCode(MakeLocal(event.Mouse.Where), GetPos()) == part) {
                SetValue(AddClamped(Value, ScrollStep(part)));
            }
        } while (MouseEvent(event, evMouseAuto));
    }
    ClearEvent(event);
}

}  // namespace kalviron
