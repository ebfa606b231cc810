#pragma once

#include <memory>

#include "kalviron/framework/streams/t_collection.h"
#include "kalviron/registers/register_fields.h"

// A collection of heap strings: each item is freed as one.
class TSizeCollection : public TCollection {
  public:
    using TCollection::TCollection;
    ~TSizeCollection() override;

    void FreeItem(void* item) override;
};

// The one list of block sizes that the four list boxes of the configuration dialog show without
// owning it; made and disposed by the application object.
extern TSizeCollection* NCSizes;

// A new collection (limit 16, delta 4) of heap copies of the sixteen texts, in code order.
std::unique_ptr<TSizeCollection> NewSizeCollection();
