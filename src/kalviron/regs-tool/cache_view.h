// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kalviron/registers/kv_regs.h"
#include "kalviron/regs-tool/output_look.h"

namespace kalviron {

// What the settings leave uncached, as map, explain and check print it.

// map: a heading with the source's name, the picture, then each uncached stretch with what
// makes it so ("0A0000-0BFFFF  NCR1, NC1"); a pattern that repeats in every megabyte is written
// once, with the stretch it runs to.
std::string MapText(const std::string& source, const TKVRegs& regs, OutputLook look);
// map --json, one line: "uncached", the merged half-open ranges as [start, end] pairs of
// integers, sorted; "ken"; "source"; "spans", each stretch with its causes; "warnings", as check
// gives them.
std::string MapJsonLine(const std::string& source, const TKVRegs& regs);

// An address as explain takes it: one to eight hex digits, "0x" before them allowed.
std::optional<std::uint32_t> ParseAddress(std::string_view text);
// explain: the verdict and what decides it, then the stretch around the address alike.
std::string ExplainText(const TKVRegs& regs, std::uint32_t address);

// check: one line per warning, "SOURCE: SUBJECT: ..."; empty when there is none.
std::string CheckText(const std::string& source, const TKVRegs& regs);

}  // namespace kalviron
