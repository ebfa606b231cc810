#include "kalviron/framework/terminal/tty_terminal.h"

#include <gtest/gtest.h>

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

TEST(TermEnvironment, NoColorWhenSetAndNotEmpty) {
    EXPECT_FALSE(NoColorFrom(nullptr));
    EXPECT_FALSE(NoColorFrom(""));
    EXPECT_TRUE(NoColorFrom("1"));
    EXPECT_TRUE(NoColorFrom("0")) << "any value, even 0";
}

}  // namespace
