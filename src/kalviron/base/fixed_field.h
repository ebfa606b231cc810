// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace kalviron {

// The one rule for a number that goes into a field whose width a record or a stream layout
// fixes (a list box's 16-bit selection, a cluster's 16-bit value, a count on a stream): a value
// the field cannot hold is refused at the call with std::length_error, its message naming the
// field and the limit, never wrapped into another number.

// Throws std::length_error "`what`: `value` is beyond the limit of `limit`" when value > limit.
inline void RequireWithinLimit(std::uintmax_t value, std::uintmax_t limit, std::string_view what) {
    if (value <= limit) return;
    throw std::length_error(std::string(what) + ": " + std::to_string(value) +
                            " is beyond the limit of " + std::to_string(limit));
}

// `value` as the T of such a field, at most `limit` (T's largest by default); a negative value
// for an unsigned field, or one below T's smallest, is refused too.
template <class T, class V>
T ToFixedField(V value, std::string_view what, T limit = std::numeric_limits<T>::max()) {
    static_assert(std::is_integral_v<T> && std::is_integral_v<V>);
    if (std::cmp_less(value, std::numeric_limits<T>::min())) {
        throw std::length_error(std::string(what) + ": " + std::to_string(value) +
                                " is below the limit of " +
                                std::to_string(std::numeric_limits<T>::min()));
    }
    if (std::cmp_greater(value, limit)) {
        RequireWithinLimit(static_cast<std::uintmax_t>(value), static_cast<std::uintmax_t>(limit),
                           what);
    }
    return static_cast<T>(value);
}

}  // namespace kalviron
