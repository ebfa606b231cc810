// SPDX-License-Identifier: MIT
#pragma once

namespace kalviron {

// Registers the stream record of every framework view, so that a stream holding any of them
// can be read back. Calling it again does nothing; a number taken by some other type ends the
// program with its run-time error.
void RegisterViews();

}  // namespace kalviron
