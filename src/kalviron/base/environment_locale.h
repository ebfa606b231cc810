// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace kalviron {

// The locale the environment names for character types (LC_ALL, else LC_CTYPE, else LANG), in
// force while this lives; the program's own comes back after. Where the environment names none
// that exists, the program's stays in force. The terminal keeps it for a whole run, since the
// widths of the characters it writes depend on it.
class EnvironmentCharacterLocale {
  public:
    EnvironmentCharacterLocale();
    ~EnvironmentCharacterLocale();
    EnvironmentCharacterLocale(const EnvironmentCharacterLocale&) = delete;
    EnvironmentCharacterLocale& operator=(const EnvironmentCharacterLocale&) = delete;

    // Whether its character set is UTF-8: text is written as UTF-8, else as plain bytes.
    static bool Utf8();

  private:
    std::string previous_;
};

// Whether the environment's locale for character types is UTF-8, the program's left as it was.
bool EnvironmentLocaleIsUtf8();

// Whether NO_COLOR's value (nullptr: not set) asks for no colours: set and not empty, whatever
// the value ("0" too).
constexpr bool NoColorAsked(const char* value) {
    return value != nullptr && *value != '\0';
}

}  // namespace kalviron
