// SPDX-License-Identifier: MIT
// The cost of one step left by grapheme (an editor's Left key) from the end of a long line, and
// of walking the whole line so, for lines of N characters of each kind: a step whose cost grows
// with N shows as a per-step figure that grows with the line.
//
//   kalviron-grapheme-steps

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

#include "kalviron/base/unicode_text.h"

namespace {

struct Kind {
    const char* Name;
    std::string_view Unit;  // one grapheme
};

constexpr Kind kKinds[] = {
    {"ascii", "a"},
    {"cjk", "\xe6\x97\xa5"},
    {"e+U+0301", "e\xcc\x81"},
    {"emoji", "\xf0\x9f\x91\x8d"},
    {"family", "\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7"},
};

double NanosecondsPerStep(const std::string& line, std::size_t& steps) {
    const auto start = std::chrono::steady_clock::now();
    steps = 0;
    for (std::size_t pos = line.size(); pos > 0; ++steps)
        pos = kalviron::PrevGraphemeBegin(line, pos);
    const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / static_cast<double>(steps);
}

}  // namespace

int main() {
    std::printf("%-10s %8s %14s %12s\n", "kind", "chars", "ns per step", "whole line ms");
    for (const Kind& kind : kKinds) {
        for (const std::size_t chars : {1000U, 10000U}) {
            std::string line;
            for (std::size_t i = 0; i < chars; ++i) line += kind.Unit;
            std::size_t steps = 0;
            const double perStep = NanosecondsPerStep(line, steps);
            std::printf("%-10s %8zu %14.0f %12.2f%s\n", kind.Name, chars, perStep,
                        perStep * static_cast<double>(steps) / 1e6,
                        steps == chars ? "" : "  (steps differ from characters)");
        }
    }
    return 0;
}
