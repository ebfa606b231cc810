// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "kalviron/registers/kv_regs.h"

namespace kalviron {

// A register image as people read it: the nine named bits, the unnamed bits of CCR1, the four
// regions and the ten raw bytes, in text and as JSON.

using Json = nlohmann::ordered_json;

// The name of bits 1 to 7 of CCR1 taken together.
inline constexpr const char* kUnnamedBitsName = "CCR1[7:1]";

// JSON text on one line. Bytes that are not UTF-8 (a file name may hold any) become U+FFFD, so
// the output is always valid JSON.
std::string JsonText(const Json& json);
// The same with its end of line.
std::string JsonLine(const Json& json);

// One named field: every bit of the image lies in exactly one of them.
struct NamedField {
    std::string name;
    std::string text;  // "1", "7E", "0A0000 128K", "000000 disabled"
    Json json;         // 1, 126, {"start": "0A0000", ...}
};

// The nine bits, CCR1[7:1], then NCR1 to NCR4.
std::vector<NamedField> NamedFields(const TKVRegs& regs);

// The text of show: a heading with the source's name, one line per named field, the raw bytes.
std::string ShowText(const std::string& source, const TKVRegs& regs);
// The same as one JSON object: source, bits, ccr1_bits_7_1, regions, registers, and advice,
// the lines check prints for it.
Json ShowJson(const std::string& source, const TKVRegs& regs);

// The fields that differ between two images, in field order.
struct FieldDifference {
    const NamedField* a;
    const NamedField* b;
};
std::vector<FieldDifference> Differences(const std::vector<NamedField>& a,
                                         const std::vector<NamedField>& b);

// "NAME: A -> B" per difference.
std::string DiffText(const std::vector<FieldDifference>& differences);
Json DiffJson(const std::string& a, const std::string& b,
              const std::vector<FieldDifference>& differences);

}  // namespace kalviron
