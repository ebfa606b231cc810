// SPDX-License-Identifier: MIT
#include "kalviron/framework/streams/heap_string.h"

#include "kalviron/framework/terminal/utf8_text.h"

namespace kalviron {

// Turns text into heap strings to be released through DisposeStr; NewUtf8Str converts first, so
// the empty check sees the CP437 result.
PString NewStr(std::string_view text) {
    if (text.empty()) return nullptr;
    return new std::string(text);
}

PString NewUtf8Str(std::string_view utf8) {
    return NewStr(Utf8ToCp437(utf8));
}

void DisposeStr(PString text) {
    delete text;
}

}  // namespace kalviron
