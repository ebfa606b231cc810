// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace kalviron {

// One item of a cluster's item chain: its text (with "~" around the hot key) and the next item.
// A chain is built inside out, `NewSItem("~O~ne", NewSItem("~T~wo"))`, and handed whole to the
// cluster's constructor, which takes the texts and drops the chain.
struct TSItem {
    std::string Value;  // UTF-8, as given
    std::unique_ptr<TSItem> Next;
};

// `text` is UTF-8 (utf8_text.h); "~Ä~pfel" gives the item Äpfel, Ä its hot key.
std::unique_ptr<TSItem> NewSItem(std::string_view text, std::unique_ptr<TSItem> next = nullptr);

}  // namespace kalviron
