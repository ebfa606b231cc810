// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <memory>

#include "kalviron/framework/controls/t_cluster.h"

namespace kalviron {

// Check boxes: " [ ] " with "X" in the marked ones; bit n of Value is item n, and pressing an
// item toggles its bit.
class TCheckBoxes : public TCluster {
  public:
    // One bit a box in the 16 bits of its data: at most 16 items.
    static constexpr std::size_t kMaxItems = 16;

    // More than kMaxItems items are refused with std::length_error.
    TCheckBoxes(const TRect& bounds, std::unique_ptr<TSItem> items);
    // Load; a stream with more than kMaxItems items is damaged (stDataError, no items).
    explicit TCheckBoxes(TStream& s);

    void Draw() override;
    bool Mark(int item) override;
    void Press(int item) override;
};

extern const TStreamRec RCheckBoxes;

}  // namespace kalviron
