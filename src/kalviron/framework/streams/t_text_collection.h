// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "kalviron/framework/streams/t_collection.h"

namespace kalviron {

// A collection of heap strings (PString items made by NewStr; a null item is an empty text):
// each is freed with DisposeStr, so destroying the collection frees every text once. Use it
// wherever a list of texts is kept; a plain TCollection would free them as objects.
class TTextCollection : public TCollection {
  public:
    // Room for `limit` texts at first, growing by `delta`.
    explicit TTextCollection(int limit = 16, int delta = 4) : TCollection(limit, delta) {}
    ~TTextCollection() override;  // FreeAll, while FreeItem is still this one

    void FreeItem(void* item) override;  // DisposeStr

    // Appends a heap copy of `cp437` (an empty text is a null item); returns its index.
    int InsertText(std::string_view cp437);
    // The text at `index`; "" for a null item or an index out of range.
    std::string_view TextAt(int index) const;
};

}  // namespace kalviron
