// SPDX-License-Identifier: MIT
#include "kalviron/framework/views/t_view_handle.h"

#include <cstdio>
#include <cstdlib>

namespace kalviron {

// Writes the message before abort(), which runs no destructors or atexit handlers. It never
// returns, so TViewHandle::Checked() goes on only with a non-null pointer.
void StopForMissingView(const char* name, const char* maker) {
    std::fprintf(stderr,
                 "Run-time error: %s used while there is none: the program makes it in "
                 "InitViews() (through %s), which the constructor of the most derived "
                 "application calls; use %s after that and only while the program exists\n",
                 name, maker, name);
    std::abort();
}

}  // namespace kalviron
