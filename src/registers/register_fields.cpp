/*
 * Translates between a region's size code and its text, both ways over one table. The lookup by
 * text ignores case and outer spaces and gives no value for an unknown text.
 */
#include "kalviron/registers/register_fields.h"

#include <algorithm>
#include <cctype>

namespace {

std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' '; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // A view into the caller's characters, valid only as long as they are.
    return text;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        // toupper is undefined for negative values other than EOF, hence the casts.
        return std::toupper(static_cast<unsigned char>(x)) ==
               std::toupper(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::string_view BlockSizeName(std::uint16_t sizeCode) {
    // Only the low four bits count: 13h names the same size as 3h.
    return Trimmed(kBlockSizeTexts[sizeCode & 0x0F]);
}

std::optional<std::uint16_t> SizeCodeOfText(std::string_view text) {
    const std::string_view wanted = Trimmed(text);
    for (std::size_t code = 0; code < kBlockSizeTexts.size(); ++code) {
        if (SameIgnoringCase(BlockSizeName(static_cast<std::uint16_t>(code)), wanted)) {
            return static_cast<std::uint16_t>(code);
        }
    }
    return std::nullopt;
}
