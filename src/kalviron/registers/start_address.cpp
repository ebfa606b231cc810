// SPDX-License-Identifier: MIT
#include "kalviron/registers/start_address.h"

namespace kalviron {

// The character test comes first, so the 4 KB test works only on text that is a number.
StartAddressFault CheckStartAddress(std::string_view text) {
    if (!IsHexDigits(text)) return StartAddressFault::InvalidHexDigit;
    // The low 12 bits are the offset inside a 4 KB block: 0A0000 leaves 0 and passes, 0A0800
    // leaves 800h and is refused.
    if ((HexDigitsValue(text) & 0xFFF) != 0) return StartAddressFault::NotMultipleOf4K;
    return StartAddressFault::None;
}

const char* StartAddressMessage(StartAddressFault fault) {
    switch (fault) {
        case StartAddressFault::InvalidHexDigit:
            return kInvalidHexMessage;
        case StartAddressFault::NotMultipleOf4K:
            return kNot4KMessage;
        case StartAddressFault::None:
            break;
    }
    return nullptr;
}

std::string StartAddressText(std::uint16_t blockNumber) {
    return HexText(blockNumber, 3) + "000";
}

}  // namespace kalviron
