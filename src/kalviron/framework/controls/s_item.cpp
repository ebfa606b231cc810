// SPDX-License-Identifier: MIT
#include "kalviron/framework/controls/s_item.h"

#include <utility>

namespace kalviron {

// Makes one link of an item chain, copying the text and taking ownership of the links after it.
std::unique_ptr<TSItem> NewSItem(std::string_view text, std::unique_ptr<TSItem> next) {
    auto item = std::make_unique<TSItem>();
    item->Value = std::string(text);
    item->Next = std::move(next);
    return item;
}

}  // namespace kalviron
