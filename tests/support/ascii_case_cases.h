// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace kalviron::ascii_case_cases {

// A text with its capitals and its small letters, as every name and keyword here folds case: the
// ASCII letters only. Each caller that folds case (the line that capitalises, the block sizes,
// the Alt keys, kalviron-regs's names) passes the same table.
struct Case {
    std::string text;
    std::string upper;
    std::string lower;
};

inline const std::vector<Case> kCases = {
    {"", "", ""},
    {"disabled", "DISABLED", "disabled"},
    {"Disabled", "DISABLED", "disabled"},
    {"4k", "4K", "4k"},
    {"128K", "128K", "128k"},
    {"Ken", "KEN", "ken"},
    {"boot.reg", "BOOT.REG", "boot.reg"},
    {"az AZ 09 _-", "AZ AZ 09 _-", "az az 09 _-"},
    // Next to the letters: @ [ ` { stay.
    {"@[`{", "@[`{", "@[`{"},
    // UTF-8 and CP437 letters above 127 stay, whatever the locale.
    {"\xC3\xA4\xC3\x84", "\xC3\xA4\xC3\x84", "\xC3\xA4\xC3\x84"},
    {"\x84\x8E", "\x84\x8E", "\x84\x8E"},
};

}  // namespace kalviron::ascii_case_cases
