// SPDX-License-Identifier: MIT
#include "kalviron/regs-tool/output_look.h"

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

namespace kalviron {

namespace {

// The character set of the locale the environment names, leaving the program's locale as it was.
bool LocaleIsUtf8() {
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    const std::string previous = current != nullptr ? current : "C";
    bool utf8 = false;
    if (std::setlocale(LC_CTYPE, "") != nullptr) {
        utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    }
    std::setlocale(LC_CTYPE, previous.c_str());
    return utf8;
}

// NO_COLOR set to anything but nothing asks for none.
bool ColourWanted(bool onTerminal, const char* noColor) {
    return onTerminal && (noColor == nullptr || *noColor == '\0');
}

}  // namespace

OutputLook LookOfStandardOutput() {
    return {LocaleIsUtf8(), ColourWanted(isatty(STDOUT_FILENO) == 1, std::getenv("NO_COLOR"))};
}

}  // namespace kalviron
