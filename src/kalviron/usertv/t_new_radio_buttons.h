// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "kalviron/framework/controls/t_radio_buttons.h"
#include "kalviron/framework/streams/t_stream_rec.h"

namespace kalviron {

// Radio buttons with one help context for the whole cluster: HelpCtx, whichever item is focused
// and also while the view is dragged. Stream form: the cluster's.
class TNewRadioButtons : public TRadioButtons {
  public:
    using TRadioButtons::TRadioButtons;  // (bounds, items) and Load

    std::uint16_t GetHelpCtx() override;
};

extern const TStreamRec RNewRadioButtons;

}  // namespace kalviron
