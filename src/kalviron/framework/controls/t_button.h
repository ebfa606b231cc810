// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

#include "kalviron/framework/streams/heap_string.h"
#include "kalviron/framework/views/t_view.h"

namespace kalviron {

class TStream;
struct TStreamRec;

// TButton::Flags.
inline constexpr std::uint8_t bfNormal = 0x00;
inline constexpr std::uint8_t bfDefault = 0x01;    // pressed by Enter (the cmDefault broadcast)
inline constexpr std::uint8_t bfLeftJust = 0x02;   // title at the left instead of centred
inline constexpr std::uint8_t bfBroadcast = 0x04;  // Press broadcasts the command to the owner

// A push button: a title with its "~" hot key on a body with a shadow at the right and below.
// Pressed by a click (released over it), its hot key (Alt+letter always, the plain letter when
// the focused view left the key), space while focused, and Enter while it is the default.
// The default moves to whichever button has the focus and back to the bfDefault one after.
class TButton : public TView {
  public:
    // `title` is UTF-8 (utf8_text.h); "~Ö~ffnen" shows Öffnen, Ö its hot key.
    TButton(const TRect& bounds, std::string_view title, std::uint16_t command, std::uint8_t flags);
    explicit TButton(TStream& s);  // Load
    ~TButton() override;

    void Draw() override;
    void DrawState(bool down);
    const TPalette* GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void MakeDefault(bool enable);
    // Without bfBroadcast, queues the command event (InfoPtr = this); with it, broadcasts the
    // command to the owner.
    virtual void Press();
    void SetState(std::uint16_t state, bool enable) override;
    void Store(TStream& s) const override;

    PString Title = nullptr;  // owned, UTF-8 (CP437 on a stream)
    std::uint16_t Command = 0;
    std::uint8_t Flags = 0;
    bool AmDefault = false;

  private:
    void TrackMouse(TEvent& event);
};

extern const TStreamRec RButton;

}  // namespace kalviron
