// SPDX-License-Identifier: MIT
#include "kalviron/framework/editor/clipboard.h"

namespace kalviron {

// Keeps the text that editors share in a static built on the first call of Program, with line
// breaks reduced to "\n" as it is stored.
TClipboard& TClipboard::Program() {
    static TClipboard clipboard;
    return clipboard;
}

void TClipboard::SetText(std::string_view utf8) {
    text_.clear();
    text_.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // A "\r" without "\n" after it is kept.
        if (utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') continue;
        text_.push_back(utf8[i]);
    }
}

}  // namespace kalviron
