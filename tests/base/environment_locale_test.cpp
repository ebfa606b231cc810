// SPDX-License-Identifier: MIT
#include "kalviron/base/environment_locale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "support/environment_look_cases.h"

namespace kalviron {

namespace {

using namespace environment_look_cases;

TEST(EnvironmentLook, NoColorWhenSetAndNotEmpty) {
    // Only being empty counts, not the value: "0" still asks for no colour.
    static_assert(NoColorAsked("0") && !NoColorAsked(""));
    for (const NoColorCase& c : kNoColor) {
        EXPECT_EQ(NoColorAsked(c.value), c.noColor) << (c.value ? c.value : "(not set)");
    }
}

TEST(EnvironmentLook, TheLocaleVariablesInTheirOrderAndTheProgramsLocaleLeftAsItWas) {
    // Copied into a string, because a later setlocale call may overwrite the text that the
    // returned pointer leads to.
    const std::string before = std::setlocale(LC_CTYPE, nullptr);
    for (const LocaleCase& c : kLocales) {
        SetLocaleVariables(c);
        EXPECT_EQ(EnvironmentLocaleIsUtf8(), c.utf8)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcCtype ? c.lcCtype : "-") << " "
            << (c.lang ? c.lang : "-");
        EXPECT_EQ(std::setlocale(LC_CTYPE, nullptr), before);
        {
            // The inner braces bound the object's life: Utf8() is asked while it exists, and the
            // check after them shows that its end put the program's locale back.
            const EnvironmentCharacterLocale held;
            EXPECT_EQ(EnvironmentCharacterLocale::Utf8(), c.utf8);
        }
        EXPECT_EQ(std::setlocale(LC_CTYPE, nullptr), before);
    }
}

}  // namespace

}  // namespace kalviron
