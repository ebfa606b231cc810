// SPDX-License-Identifier: MIT
#include "kalviron/usertv/numeric_check.h"

#include <optional>

#include "kalviron/usertv/line_text.h"
#include "kalviron/usertv/number_text.h"

namespace kalviron {

bool CheckNumericText(std::string_view text, std::int32_t low, std::int32_t high,
                      std::string_view fieldName) {
    const std::optional<std::int32_t> value = TextToLong(text.empty() ? "0" : text);
    if (!value) {
        ShowError(FieldMessage(fieldName, " is not a number.  Re-enter."));
        return false;
    }
    if (*value < low || *value > high) {
        ShowRangeError(fieldName, low, high);
        return false;
    }
    return true;
}

std::int32_t NumericTextValue(std::string_view text) {
    return TextToLong(text).value_or(0);
}

}  // namespace kalviron
