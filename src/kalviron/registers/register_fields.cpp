// SPDX-License-Identifier: MIT
#include "kalviron/registers/register_fields.h"

#include <algorithm>

#include "kalviron/base/ascii_case.h"
#include "kalviron/base/trim_blanks.h"

namespace kalviron {

namespace {}  // namespace

// Turns a block-size code into its text and a text back into its code, both through
// kBlockSizeTexts, so the two directions agree.
std::string_view BlockSizeName(std::uint16_t sizeCode) {
    // The mask keeps the index inside the 16 texts: 0x13 becomes 3, "16K".
    return TrimBlanks(kBlockSizeTexts[sizeCode & 0x0F]);
}

std::optional<std::uint16_t> SizeCodeOfText(std::string_view text) {
    const std::string_view wanted = TrimBlanks(text);
    for (std::size_t code = 0; code < kBlockSizeTexts.size(); ++code) {
        if (EqualIgnoringAsciiCase(BlockSizeName(static_cast<std::uint16_t>(code)), wanted)) {
            return static_cast<std::uint16_t>(code);
        }
    }
    return std::nullopt;
}

}  // namespace kalviron
