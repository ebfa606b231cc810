// SPDX-License-Identifier: MIT
#pragma once

#include "kalviron/framework/controls/t_cluster.h"

namespace kalviron {

// Radio buttons: " ( ) " with a bullet in the chosen one; Value is the chosen item's index.
// Moving the selection chooses too.
class TRadioButtons : public TCluster {
  public:
    using TCluster::TCluster;  // (bounds, items) and Load

    void Draw() override;
    bool Mark(int item) override;
    void MovedTo(int item) override;
    void Press(int item) override;
    void SetData(const void* rec) override;  // also selects the chosen item
};

extern const TStreamRec RRadioButtons;

}  // namespace kalviron
