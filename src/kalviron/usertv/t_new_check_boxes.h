// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "kalviron/framework/controls/t_check_boxes.h"
#include "kalviron/framework/streams/t_stream_rec.h"

namespace kalviron {

// Check boxes with one help context for the whole cluster: HelpCtx, whichever item is focused
// and also while the view is dragged. Stream form: the cluster's.
class TNewCheckBoxes : public TCheckBoxes {
  public:
    using TCheckBoxes::TCheckBoxes;  // (bounds, items) and Load

    std::uint16_t GetHelpCtx() override;
};

extern const TStreamRec RNewCheckBoxes;

}  // namespace kalviron
