// SPDX-License-Identifier: MIT
#include "kalviron/registers/register_fields.h"

#include <algorithm>
#include <cctype>

#include "kalviron/base/trim_blanks.h"

namespace kalviron {

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) ==
               std::toupper(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::string_view BlockSizeName(std::uint16_t sizeCode) {
    return TrimBlanks(kBlockSizeTexts[sizeCode & 0x0F]);
}

std::optional<std::uint16_t> SizeCodeOfText(std::string_view text) {
    const std::string_view wanted = TrimBlanks(text);
    for (std::size_t code = 0; code < kBlockSizeTexts.size(); ++code) {
        if (SameIgnoringCase(BlockSizeName(static_cast<std::uint16_t>(code)), wanted)) {
            return static_cast<std::uint16_t>(code);
        }
    }
    return std::nullopt;
}

}  // namespace kalviron
