// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "kalviron/framework/streams/heap_string.h"
#include "kalviron/framework/views/t_view.h"

namespace kalviron {

// A titled single-line frame drawn around a group of controls. It only draws: never selected,
// no data, no help context of its own, and it takes no part in the handling of keys.
class TGroupBox : public TView {
  public:
    // `ATitle` is UTF-8, as every title handed to the framework.
    TGroupBox(const TRect& Bounds, std::string_view ATitle);
    ~TGroupBox() override;
    TGroupBox(const TGroupBox&) = delete;
    TGroupBox& operator=(const TGroupBox&) = delete;

    // The frame in the owner's colour 1, the title over its top line from column 2.
    void Draw() override;

    PString Title = nullptr;  // owned, CP437; nullptr for an empty title
};

}  // namespace kalviron
