// SPDX-License-Identifier: MIT
#include "kalviron/framework/controls/s_item.h"

#include <utility>

#include "kalviron/framework/terminal/utf8_text.h"

namespace kalviron {

std::unique_ptr<TSItem> NewSItem(std::string_view text, std::unique_ptr<TSItem> next) {
    auto item = std::make_unique<TSItem>();
    item->Value = Utf8ToCp437(text);
    item->Next = std::move(next);
    return item;
}

}  // namespace kalviron
