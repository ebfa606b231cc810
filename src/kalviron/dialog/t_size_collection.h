// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "kalviron/framework/streams/t_text_collection.h"
#include "kalviron/registers/register_fields.h"

namespace kalviron {

// A collection of heap strings: each item is freed as one (the text collection's FreeItem).
class TSizeCollection : public TTextCollection {
  public:
    using TTextCollection::TTextCollection;
};

// The one list of block sizes that the four list boxes of the configuration dialog show without
// owning it; made and disposed by the application object.
extern TSizeCollection* NCSizes;

// A new collection (limit 16, delta 4) of heap copies of the sixteen texts, in code order.
std::unique_ptr<TSizeCollection> NewSizeCollection();

}  // namespace kalviron
