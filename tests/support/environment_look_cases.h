// SPDX-License-Identifier: MIT
#pragma once

#include <cstdlib>

namespace kalviron::environment_look_cases {

// What the environment asks of the look of text, as the dialog's terminal and kalviron-regs's
// output both take it: NO_COLOR's values (nullptr: not set) and whether each asks for no colours,
// and the locale variables (nullptr: not set) and whether their character set is UTF-8.
struct NoColorCase {
    const char* value;
    bool noColor;
};
inline constexpr NoColorCase kNoColor[] = {
    {nullptr, false}, {"", false}, {"1", true}, {"0", true}, {"no", true},
};

struct LocaleCase {
    const char* lcAll;
    const char* lcCtype;
    const char* lang;
    bool utf8;
};
inline constexpr LocaleCase kLocales[] = {
    {nullptr, nullptr, nullptr, false},
    {"C.UTF-8", nullptr, nullptr, true},
    {"C", nullptr, nullptr, false},
    {nullptr, "C.UTF-8", nullptr, true},
    {nullptr, nullptr, "C.UTF-8", true},
    {"C", "C.UTF-8", "C.UTF-8", false},             // LC_ALL first
    {nullptr, "C", "C.UTF-8", false},               // then LC_CTYPE
    {"xx_NOWHERE.UTF-8", nullptr, nullptr, false},  // a locale that is not there: the program's
};

// Sets (or unsets) the three variables of a case in this process's environment.
inline void SetLocaleVariables(const LocaleCase& c) {
    const auto set = [](const char* name, const char* value) {
        if (value == nullptr) {
            ::unsetenv(name);
        } else {
            ::setenv(name, value, 1);
        }
    };
    set("LC_ALL", c.lcAll);
    set("LC_CTYPE", c.lcCtype);
    set("LANG", c.lang);
}

}  // namespace kalviron::environment_look_cases
