// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace kalviron {

// A text on the heap, owned by whoever holds the pointer. An empty text is no text at all
// (nullptr), so a holder never keeps an allocation for nothing. Texts are CP437 bytes.
using PString = std::string*;

// A new heap copy of `text`, or nullptr when it is empty.
PString NewStr(std::string_view text);
// The same for a program's UTF-8 text (a list box's item), converted to CP437 (utf8_text.h).
PString NewUtf8Str(std::string_view utf8);
// Frees a text made by NewStr; nullptr is fine.
void DisposeStr(PString text);
// The text a heap string holds ("" for nullptr).
inline std::string_view StrOf(const std::string* text) {
    return text != nullptr ? std::string_view(*text) : std::string_view();
}

}  // namespace kalviron
