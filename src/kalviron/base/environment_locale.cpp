// SPDX-License-Identifier: MIT
#include "kalviron/base/environment_locale.h"

#include <langinfo.h>

#include <clocale>
#include <cstring>

namespace kalviron {

// Switches the process-wide character locale while an object lives; the static query reads
// whichever locale is in force, so one must be alive to ask about the environment's.
EnvironmentCharacterLocale::EnvironmentCharacterLocale() {
    // Copied at once, since the next setlocale may overwrite the returned string.
    if (const char* current = std::setlocale(LC_CTYPE, nullptr)) previous_ = current;
    std::setlocale(LC_CTYPE, "");
}

EnvironmentCharacterLocale::~EnvironmentCharacterLocale() {
    if (!previous_.empty()) std::setlocale(LC_CTYPE, previous_.c_str());
}

bool EnvironmentCharacterLocale::Utf8() {
    return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

bool EnvironmentLocaleIsUtf8() {
    const EnvironmentCharacterLocale locale;
    return EnvironmentCharacterLocale::Utf8();
}

}  // namespace kalviron
