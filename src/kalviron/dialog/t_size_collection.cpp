// SPDX-License-Identifier: MIT
#include "kalviron/dialog/t_size_collection.h"

#include "kalviron/framework/streams/heap_string.h"

namespace kalviron {

// Builds the shared block-size list from heap copies, which the collection frees, in code order so
// that an item's index is its size code.
TSizeCollection* NCSizes = nullptr;

std::unique_ptr<TSizeCollection> NewSizeCollection() {
    auto sizes = std::make_unique<TSizeCollection>(16, 4);
    for (std::string_view text : kBlockSizeTexts) sizes->Insert(NewStr(text));
    return sizes;
}

}  // namespace kalviron
