// SPDX-License-Identifier: MIT
#include "kalviron/framework/controls/t_check_boxes.h"

#include <utility>

#include "kalviron/base/fixed_field.h"
#include "kalviron/framework/streams/t_stream.h"
#include "kalviron/framework/streams/t_stream_rec.h"

namespace kalviron {

// Gives a cluster independent marks, one bit of Value per item, by overriding Mark and Press; both
// constructors check the item limit after the base has taken the texts.
const TStreamRec RCheckBoxes = MakeStreamRec<TCheckBoxes>(21);

TCheckBoxes::TCheckBoxes(const TRect& bounds, std::unique_ptr<TSItem> items)
    : TCluster(bounds, std::move(items)) {
    RequireWithinLimit(Strings.size(), kMaxItems, "TCheckBoxes: the items, one bit each");
}

TCheckBoxes::TCheckBoxes(TStream& s) : TCluster(s) {
    if (Strings.size() <= kMaxItems) return;
    s.Error(stDataError);
    Strings.clear();
}

void TCheckBoxes::Draw() {
    DrawBox(" [ ] ", 'X');
}

bool TCheckBoxes::Mark(int item) {
    // Value 5 marks items 0 and 2. The range test comes first because shifting by 32 or more is
    // undefined.
    return item >= 0 && item < 32 && (Value & (std::uint32_t{1} << item)) != 0;
}

void TCheckBoxes::Press(int item) {
    if (item >= 0 && item < 32) Value ^= std::uint32_t{1} << item;
}

}  // namespace kalviron
