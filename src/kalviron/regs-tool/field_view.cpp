// SPDX-License-Identifier: MIT
#include "kalviron/regs-tool/field_view.h"

#include <cstdint>
#include <string_view>

#include "kalviron/registers/cache_advice.h"
#include "kalviron/registers/register_fields.h"
#include "kalviron/registers/start_address.h"

namespace kalviron {

namespace {

std::string HexByte(std::uint8_t value) {
    return HexText(value, 2);
}

// The bits stay in their places and are not shifted down, so with bits 1 to 6 set the result is
// 7Eh, not 3Fh.
std::uint8_t UnnamedBits(const TKVRegs& regs) {
    return static_cast<std::uint8_t>(regs.CCR1 & kCCR1UnnamedBits);
}

// Gives the start both as text and as a number: block 0A0h becomes "0A0000" and 655360.
Json RegionJson(RegionValue value) {
    Json json;
    json["start"] = StartAddressText(value.blockNumber);
    json["address"] = static_cast<std::uint32_t>(value.blockNumber) << 12;
    json["size"] = std::string(BlockSizeName(value.sizeCode));
    json["size_code"] = value.sizeCode;
    return json;
}

// Name column of show.
std::string Padded(std::string_view name) {
    std::string line = "  ";
    line += name;
    // The column is 13 wide with its two leading blanks. CCR1[7:1] takes 11 of them and leaves two
    // before the value; a name of more than 11 characters would be cut.
    line.resize(13, ' ');
    return line;
}

}  // namespace

std::string JsonText(const Json& json) {
    // An indent of -1 keeps the text on one line. The library's default error handler would throw
    // on bytes that are not UTF-8, where replace goes on.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string JsonLine(const Json& json) {
    return JsonText(json) + "\n";
}

// The fields come in the same number and order whatever the image holds, and Differences relies on
// this when it pairs two lists by position.
std::vector<NamedField> NamedFields(const TKVRegs& regs) {
    std::vector<NamedField> fields;
    for (const KVBit& bit : kKVBits) {
        // An int rather than a bool, so that the JSON holds 1 or 0 and not true or false.
        const int value = BitValue(regs, bit) ? 1 : 0;
        fields.push_back({std::string(bit.name), std::to_string(value), value});
    }
    fields.push_back({kUnnamedBitsName, HexByte(UnnamedBits(regs)), UnnamedBits(regs)});
    for (const KVRegion& region : kKVRegions) {
        const RegionValue value = ReadRegion(regs, region);
        std::string text = StartAddressText(value.blockNumber) + " ";
        text += BlockSizeName(value.sizeCode);
        fields.push_back({std::string(region.name), text, RegionJson(value)});
    }
    return fields;
}

std::string ShowText(const std::string& source, const TKVRegs& regs) {
    std::string text = source + ":\n";
    for (const KVBit& bit : kKVBits) {
        text += Padded(bit.name) + (BitValue(regs, bit) ? "1" : "0") + "\n";
    }
    text += Padded(kUnnamedBitsName) + HexByte(UnnamedBits(regs));
    if (UnnamedBits(regs) != 0) text += "  (set; the dialog keeps only RPL of CCR1)";
    text += "\n";
    for (const KVRegion& region : kKVRegions) {
        const RegionValue value = ReadRegion(regs, region);
        text += Padded(region.name) + StartAddressText(value.blockNumber) + "  ";
        text += kBlockSizeTexts[value.sizeCode];
        text += "\n";
    }
    std::string bytes;
    for (const KVRegister& reg : kKVRegisterMap) {
        bytes += "  " + HexByte(reg.index) + "h " + HexByte(regs.*reg.field);
    }
    text += bytes + "\n";
    return text;
}

Json ShowJson(const std::string& source, const TKVRegs& regs) {
    Json json;
    json["source"] = source;
    // An ordered_json object keeps its members in a vector, so adding a key can move the earlier
    // ones. Each reference here is therefore used up before the next key is added to json.
    Json& bits = json["bits"] = Json::object();
    for (const KVBit& bit : kKVBits) bits[std::string(bit.name)] = BitValue(regs, bit) ? 1 : 0;
    json["ccr1_bits_7_1"] = UnnamedBits(regs);
    Json& regions = json["regions"] = Json::object();
    for (const KVRegion& region : kKVRegions) {
        regions[std::string(region.name)] = RegionJson(ReadRegion(regs, region));
    }
    Json& registers = json["registers"] = Json::object();
    // The keys are the register indexes in hex, such as "C0", while the values are plain JSON
    // numbers, so 7Eh is written as 126.
    for (const KVRegister& reg : kKVRegisterMap) registers[HexByte(reg.index)] = regs.*reg.field;
    // check's lines without their "SOURCE: ", so that a script needs no check of its own.
    Json& advice = json["advice"] = Json::array();
    for (const CacheAdvice& each : AdviceOn(regs)) advice.push_back(each.text);
    return json;
}

// The result points into a and b and copies nothing, so both lists must stay alive and unchanged
// while it is used.
std::vector<FieldDifference> Differences(const std::vector<NamedField>& a,
                                         const std::vector<NamedField>& b) {
    std::vector<FieldDifference> differences;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        // Comparing the text is enough, since NamedFields makes both text and JSON from the same
        // value.
        if (a[i].text != b[i].text) differences.push_back({&a[i], &b[i]});
    }
    return differences;
}

std::string DiffText(const std::vector<FieldDifference>& differences) {
    std::string text;
    for (const FieldDifference& d : differences) {
        text += d.a->name + ": " + d.a->text + " -> " + d.b->text + "\n";
    }
    return text;
}

Json DiffJson(const std::string& a, const std::string& b,
              const std::vector<FieldDifference>& differences) {
    Json json;
    json["a"] = a;
    json["b"] = b;
    json["equal"] = differences.empty();
    Json& list = json["differences"] = Json::array();
    for (const FieldDifference& d : differences) {
        // Takes the JSON form of each value, so a region appears as an object and CCR1[7:1] as a
        // number, where DiffText prints their text.
        list.push_back({{"field", d.a->name}, {"a", d.a->json}, {"b", d.b->json}});
    }
    return json;
}

}  // namespace kalviron
