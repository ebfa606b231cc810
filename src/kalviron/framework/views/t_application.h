// SPDX-License-Identifier: MIT
#pragma once

#include "kalviron/framework/views/t_program.h"

namespace kalviron {

// The application base of a program. The most derived class calls InitViews() in its
// constructor (see TProgram).
class TApplication : public TProgram {
  public:
    explicit TApplication(Terminal& terminal);
    ~TApplication() override;
};

}  // namespace kalviron
