// SPDX-License-Identifier: MIT
#include "kalviron/framework/terminal/tty/tty_terminal.h"

#include <gtest/gtest.h>

#include <string>

namespace kalviron {

namespace {

TEST(TermEnvironment, EscDelayDefaultsToOneHundredMilliseconds) {
    struct Case {
        const char* Value;
        int Delay;
    };
    for (const Case& c :
         {Case{nullptr, 100}, Case{"", 100}, Case{"25", 25}, Case{"0", 0}, Case{"10000", 10000},
          Case{"10001", 100}, Case{"-5", 100}, Case{"50ms", 100}, Case{"abc", 100}}) {
        SCOPED_TRACE(c.Value == nullptr ? "(not set)" : c.Value);
        EXPECT_EQ(EscDelayFrom(c.Value), c.Delay);
    }
}

// A value that is set and yet no delay is told, once, in words that say what is taken instead;
// nothing is told where the default is what the user asked for by leaving it out.
TEST(TermEnvironment, AnEscDelayThatIsNoDelayIsTold) {
    for (const char* told : {"10001", "-5", "50ms", "abc", " ", "99999999999999999999"}) {
        SCOPED_TRACE(told);
        EXPECT_EQ(EscDelayWarning(told),
                  "ESCDELAY is not a number from 0 to 10000; Esc waits 100 ms");
        EXPECT_EQ(EscDelayFrom(told), 100);
    }
    for (const char* quiet : {static_cast<const char*>(nullptr), "", "0", "25", "10000"}) {
        SCOPED_TRACE(quiet == nullptr ? "(not set)" : quiet);
        EXPECT_EQ(EscDelayWarning(quiet), "");
    }
}

}  // namespace

}  // namespace kalviron
