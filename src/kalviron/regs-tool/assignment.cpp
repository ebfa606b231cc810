// SPDX-License-Identifier: MIT
#include "kalviron/regs-tool/assignment.h"

#include <algorithm>
#include <cstdint>

#include "kalviron/base/ascii_case.h"
#include "kalviron/base/trim_blanks.h"
#include "kalviron/registers/register_fields.h"
#include "kalviron/registers/start_address.h"

namespace kalviron {

namespace {

// One or two hex digits.
std::optional<std::uint8_t> HexByte(std::string_view text) {
    // Empty text needs its own test because IsHexDigits accepts it. The limit of two digits keeps
    // the value at FFh or below, so the cast loses nothing.
    if (text.empty() || text.size() > 2 || !IsHexDigits(text)) return std::nullopt;
    return static_cast<std::uint8_t>(HexDigitsValue(text));
}

std::optional<std::string> SetBit(const KVBit& bit, std::string_view value, TKVRegs& regs) {
    if (value != "0" && value != "1") return "a bit is 0 or 1";
    SetBitValue(regs, bit, value == "1");
    return std::nullopt;
}

// The sizes a region takes, from the one table: "a block size is 4K 8K ... 4G or disabled".
std::string BlockSizeFault() {
    std::string text = "a block size is";
    for (std::size_t code = 1; code < kBlockSizeTexts.size(); ++code) {
        text += ' ';
        text += BlockSizeName(static_cast<std::uint16_t>(code));
    }
    return text + " or " + std::string(BlockSizeName(kSizeCodeDisabled));
}

std::optional<std::string> SetRegion(const KVRegion& region, std::string_view value,
                                     TKVRegs& regs) {
    // Disabling also writes block number 0, so the region's earlier start address is not kept.
    if (UpperAscii(TrimBlanks(value)) == "DISABLED") {
        WriteRegion(regs, region, {0, kSizeCodeDisabled});
        return std::nullopt;
    }
    const std::size_t colon = value.find(':');
    if (colon == std::string_view::npos) {
        return "a region is START:SIZE (for instance 0A0000:128K) or disabled";
    }
    const std::string_view start = TrimBlanks(value.substr(0, colon));
    const std::string_view size = value.substr(colon + 1);
    // The dialog takes an empty field for 0; on a command line it is a part left out.
    if (start.empty()) return "a region's start is missing (START:SIZE, for instance 0A0000:128K)";
    // CheckStartAddress leaves the length to its caller. Without this test 1000000 would pass as a
    // multiple of 4K, and BlockOfAddress would drop its top digit and give block 0.
    if (start.size() > kStartAddressDigits) {
        return "a start address has at most six hex digits (below 16M)";
    }
    if (const StartAddressFault fault = CheckStartAddress(start);
        fault != StartAddressFault::None) {
        // The message is null for None, and a string cannot be built from null, so this return is
        // reached only with a real fault.
        return StartAddressMessage(fault);
    }
    const std::optional<std::uint16_t> code = SizeCodeOfText(size);
    if (!code) return BlockSizeFault();
    // Both parts are valid by now. For 0A0000:128K the block number is 0A0000h >> 12 = 0A0h.
    WriteRegion(regs, region, {BlockOfAddress(HexDigitsValue(start)), *code});
    return std::nullopt;
}

std::optional<std::string> SetRegister(const KVRegister& reg, std::string_view value,
                                       TKVRegs& regs) {
    const std::size_t colon = value.find(':');
    const std::optional<std::uint8_t> bits = HexByte(value.substr(0, colon));
    // Without a colon the mask is FFh and the whole byte is replaced. With a colon and nothing
    // after it, HexByte gets empty text and the assignment is refused.
    const std::optional<std::uint8_t> mask = colon == std::string_view::npos
                                                 ? std::optional<std::uint8_t>(0xFF)
                                                 : HexByte(value.substr(colon + 1));
    if (!bits || !mask) return "a register is VALUE or VALUE:MASK, each one or two hex digits";
    std::uint8_t& byte = regs.*reg.field;
    // Bits outside the mask keep their old value. With the byte at 5Ah, 0F:03 keeps 58h, adds 03h
    // and gives 5Bh.
    byte = static_cast<std::uint8_t>((byte & ~*mask) | (*bits & *mask));
    return std::nullopt;
}

// A register by its name in the map or by its index ("C0", "C1").
const KVRegister* FindRegister(std::string_view name) {
    for (const KVRegister& reg : kKVRegisterMap) {
        // Index C5h gives the letter C and the digit for its low four bits, so "C5". The closing
        // '\0' lets the array be compared as a C string.
        const char index[] = {'C', kHexDigits[reg.index & 0x0F], '\0'};
        if (name == reg.name || name == index) return &reg;
    }
    return nullptr;
}

}  // namespace

std::optional<std::string> ApplyAssignment(std::string_view assignment, TKVRegs& regs) {
    const std::size_t equals = assignment.find('=');
    if (equals == std::string_view::npos) return std::string(assignment) + ": not NAME=VALUE";
    // The split is at the first equals sign. Only the name is folded to upper case, and blanks
    // around it are not removed, so "NC0 =1" matches no field.
    const std::string name = UpperAscii(assignment.substr(0, equals));
    const std::string_view value = assignment.substr(equals + 1);

    // The setters write to this copy, and regs receives it only after success, which keeps the
    // caller's image unchanged on a refusal.
    TKVRegs changed = regs;
    // The unknown-name message is the starting value. A branch that finds the name overwrites it
    // with its setter's result, which is empty on success, so the message survives only when no
    // table holds the name.
    std::optional<std::string> refusal =
        "no field of that name (a bit NC0 ... SUSPEND, RPL; "
        "a region NCR1 ... NCR4; a register CCR0, CCR1, C5 ... CF)";
    if (const auto bit = std::ranges::find(kKVBits, name, &KVBit::name); bit != kKVBits.end()) {
        refusal = SetBit(*bit, value, changed);
    } else if (const auto region = std::ranges::find(kKVRegions, name, &KVRegion::name);
               region != kKVRegions.end()) {
        refusal = SetRegion(*region, value, changed);
    } else if (const KVRegister* reg = FindRegister(name)) {
        refusal = SetRegister(*reg, value, changed);
    }
    if (refusal) return std::string(assignment) + ": " + *refusal;
    regs = changed;
    return std::nullopt;
}

}  // namespace kalviron
