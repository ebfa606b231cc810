// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

namespace kalviron {

// The check of the numeric lines, on their already packed text: the text (or "0" in place of
// an empty one) must convert and lie within low..high. Shows one error box when it does not.
bool CheckNumericText(std::string_view text, std::int32_t low, std::int32_t high,
                      std::string_view fieldName);

// The value a numeric line hands to its record: the text converted, 0 when it does not convert.
std::int32_t NumericTextValue(std::string_view text);

}  // namespace kalviron
