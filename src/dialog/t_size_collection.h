#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "framework/streams/t_collection.h"

// The sixteen block-size texts, indexed by the block-size code they name.
inline constexpr std::array<std::string_view, 16> kBlockSizeTexts = {
    "disabled", "  4K", "  8K", " 16K", " 32K", " 64K", "128K", "256K",
    "512K",     "  1M", "  2M", "  4M", "  8M", " 16M", " 32M", "  4G",
};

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
