// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "kalviron/framework/controls/t_button.h"
#include "kalviron/framework/streams/t_stream_rec.h"

namespace kalviron {

// A button that does its work in place: its own command, when it reaches the button, runs
// DoTheWork and is cleared there, so the dialog holding it never sees it and stays open. The
// command may come from the button's press or from anywhere else. A button with bfBroadcast
// sends a broadcast instead, which is never taken as its command.
class TWorkButton : public TButton {
  public:
    using TButton::TButton;  // (bounds, title, command, flags) and the Load from a stream

    void HandleEvent(TEvent& event) override;
    // The action; nothing here, each derived button brings its own.
    virtual void DoTheWork();
};

extern const TStreamRec RWorkButton;

}  // namespace kalviron
