// SPDX-License-Identifier: MIT
#include "kalviron/usertv/t_static_string30.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "kalviron/base/counted_string.h"
#include "kalviron/framework/terminal/utf8_text.h"

namespace kalviron {

// Exchanges the text with a String30 record, converting between the UTF-8 in Text and the record's
// CP437.
const TStreamRec RStaticString30 = MakeStreamRec<TStaticString30>(114);

std::uint16_t TStaticString30::DataSize() {
    return sizeof(String30);
}

void TStaticString30::GetData(void* rec) {
    const std::string text = Utf8ToCp437(StrOf(Text));
    // Cut after the conversion, when a character is one byte, so no UTF-8 sequence is split.
    const std::size_t n = std::min(text.size(), String30::Capacity);
    auto* bytes = static_cast<unsigned char*>(rec);
    bytes[0] = static_cast<unsigned char>(n);
    text.copy(reinterpret_cast<char*>(bytes + 1), n);
}

void TStaticString30::SetData(const void* rec) {
    String30 value;
    std::memcpy(&value, rec, sizeof value);
    // The view owns its string, so the old one is released before the pointer is replaced.
    DisposeStr(Text);
    Text = NewStr(Cp437TextToUtf8(value.view()));
}

}  // namespace kalviron
