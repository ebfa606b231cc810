// SPDX-License-Identifier: MIT
// The tutorial's form (docs/tutorial.md): a new member's name, date of birth and city, with help
// on F1, and a message box with the values after OK.
#pragma once

#include <kalviron/base/counted_string.h>
#include <kalviron/framework/terminal/terminal.h>

#include <cstdint>
#include <string>
#include <vector>

// What the form edits: the data of its controls, end to end, in the order they are inserted.
#pragma pack(push, 1)
struct MemberRecord {
    kalviron::String30 Name;  // the name line: "Last, First"
    kalviron::String10 Born;  // the date line: month/day/year
    std::uint16_t City = 0;   // the city list: the focused city
};
#pragma pack(pop)

// The cities the list offers, in UTF-8.
const std::vector<std::string>& Cities();

// The help contexts: each one a topic of the help file (member_help.txt).
constexpr std::uint16_t hcForm = 0;
constexpr std::uint16_t hcName = 1;
constexpr std::uint16_t hcBorn = 2;
constexpr std::uint16_t hcCity = 3;
constexpr std::uint16_t hcButtons = 4;

// Runs the form on `terminal`, filled in from `record`. After OK the record holds what was
// entered, and a message box has shown it; after Cancel (or Esc) the record is as it was and
// the answer is false.
bool RunMemberForm(kalviron::Terminal& terminal, MemberRecord& record);

// The record in one line of UTF-8, as the message box shows it.
std::string Summary(const MemberRecord& record);
