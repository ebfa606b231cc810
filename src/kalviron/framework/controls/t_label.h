// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

#include "kalviron/framework/controls/t_static_text.h"

namespace kalviron {

class TStream;
struct TStreamRec;

// The caption of another view (its Link). Its "~" hot key (Alt+letter always, the plain letter
// when the focused view left the key) and a click on it focus the linked view; it shows
// highlighted while the linked view has the focus.
class TLabel : public TStaticText {
  public:
    // `text` is UTF-8 (utf8_text.h), its hot key marked as a button's. `link` is not owned: a
    // view of the same owner, or null.
    TLabel(const TRect& bounds, std::string_view text, TView* link);
    // Load. The link is read as the index of the linked view in the owner; it is resolved once
    // the label is in its owner with all its peers (by Awaken, or when it is first used).
    explicit TLabel(TStream& s);

    void Draw() override;
    const TPalette* GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void Awaken() override;
    void Store(TStream& s) const override;

    TView* Link = nullptr;  // not owned
    bool Light = false;

  private:
    void FocusLink(TEvent& event);
    void ResolveLink();
    static constexpr std::uint16_t kNoLink = 0xFFFF;
    std::uint16_t linkIndex_ = kNoLink;  // from a stream, until Awaken resolves it
};

extern const TStreamRec RLabel;

}  // namespace kalviron
