// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>
#include <vector>

#include "kalviron/framework/terminal/event.h"
#include "kalviron/framework/terminal/tty/key_decoder.h"

namespace kalviron {

namespace test_support {

// The keys that UTF-8 typed on a terminal becomes, as the terminal's decoder makes them: a
// character code page 437 cannot hold comes as kbForeignChar.
inline std::vector<TEvent> TypedUtf8(std::string_view utf8) {
    KeyDecoder decoder(true);
    std::vector<TDecodedInput> decoded;
    decoder.Feed(utf8, decoded);
    std::vector<TEvent> keys;
    for (const TDecodedInput& d : decoded) {
        if (d.Kind == TDecodedInput::Type::Key) keys.push_back(d.Key);
    }
    return keys;
}

}  // namespace test_support

}  // namespace kalviron
