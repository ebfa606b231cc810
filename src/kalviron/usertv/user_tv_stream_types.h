// SPDX-License-Identifier: MIT
#pragma once

namespace kalviron {

// The library's start-up: registers the stream records of its fifteen view types (type
// numbers 100 to 114), so a stream holding any of them can be read back. Call it once before
// the application object is built; a second call does nothing.
void RegisterUserTV();

}  // namespace kalviron
