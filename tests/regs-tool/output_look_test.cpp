// SPDX-License-Identifier: MIT
#include "kalviron/regs-tool/output_look.h"

#include <gtest/gtest.h>

#include "support/environment_look_cases.h"

namespace kalviron {

namespace {

// kalviron-regs's block characters follow the environment's locale as the dialog's do.
TEST(OutputLook, CharactersFollowTheTableOfLocales) {
    for (const auto& c : environment_look_cases::kLocales) {
        environment_look_cases::SetLocaleVariables(c);
        EXPECT_EQ(LookOfStandardOutput().utf8, c.utf8) << (c.lcAll ? c.lcAll : "-");
    }
}

}  // namespace

}  // namespace kalviron
