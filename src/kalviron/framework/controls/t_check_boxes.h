// SPDX-License-Identifier: MIT
#pragma once

#include "kalviron/framework/controls/t_cluster.h"

namespace kalviron {

// Check boxes: " [ ] " with "X" in the marked ones; bit n of Value is item n, and pressing an
// item toggles its bit.
class TCheckBoxes : public TCluster {
  public:
    using TCluster::TCluster;  // (bounds, items) and Load

    void Draw() override;
    bool Mark(int item) override;
    void Press(int item) override;
};

extern const TStreamRec RCheckBoxes;

}  // namespace kalviron
