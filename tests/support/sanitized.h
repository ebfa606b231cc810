// SPDX-License-Identifier: MIT
#pragma once

namespace kalviron {

// Whether this build runs under the address sanitizer, whose run time needs descriptors and
// memory of its own: a limit that a program must meet may be one its run time cannot.
#if defined(__SANITIZE_ADDRESS__)

inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

}  // namespace kalviron
