// SPDX-License-Identifier: MIT
#include "kalviron/dialog/hex_tables.h"

namespace kalviron {

constinit THexArray HexArray = HexArrayValues();
constinit THexStrArray HexStrArray = HexStrArrayValues();

static_assert(sizeof(HexArray) == 55);

void FillHexTables() {
    HexArray = HexArrayValues();
    HexStrArray = HexStrArrayValues();
}

std::int32_t HexToLongInt(String255 HexStr) {
    // Unsigned, so that a long text wraps instead of overflowing.
    std::uint32_t value = 0;
    for (char c : HexStr.view()) {
        const bool inTable = c >= kHexArrayFirst && c <= kHexArrayLast;
        value =
            value * 16 + (inTable ? HexArray[static_cast<std::size_t>(c - kHexArrayFirst)] : 0u);
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace kalviron
