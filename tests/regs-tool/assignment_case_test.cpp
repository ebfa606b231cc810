// SPDX-License-Identifier: MIT
// kalviron-regs folds the case of names and keywords by the one table of cases.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "kalviron/regs-tool/assignment.h"
#include "support/ascii_case_cases.h"

namespace kalviron {

namespace {

struct Outcome {
    std::optional<std::string> refusal;
    TKVRegs regs;
};

Outcome Apply(const std::string& assignment) {
    Outcome outcome;
    outcome.refusal = ApplyAssignment(assignment, outcome.regs);
    return outcome;
}

// A text, its capitals and its small letters do the same as a name (=1) and as a region's
// keyword (NCR1=...): KEN and "disabled" are taken, every other text refused the same way.
TEST(AssignmentCase, NamesAndKeywordsFoldByTheTableOfCases) {
    for (const auto& c : ascii_case_cases::kCases) {
        for (const auto& [before, after] : {std::pair{"", "=1"}, {"NCR1=", ""}}) {
            const Outcome text = Apply(before + c.text + after);
            for (const std::string& other : {c.upper, c.lower}) {
                const Outcome folded = Apply(before + other + after);
                // A refusal quotes what was given; whether it is refused is what folds.
                EXPECT_EQ(folded.refusal.has_value(), text.refusal.has_value())
                    << c.text << " / " << other;
                EXPECT_EQ(std::memcmp(&folded.regs, &text.regs, sizeof(TKVRegs)), 0)
                    << c.text << " / " << other;
            }
        }
    }
    EXPECT_EQ(Apply("Ken=1").regs.CCR0, 0x08);
    EXPECT_EQ(Apply("NCR1=Disabled").refusal, std::nullopt);
}

}  // namespace

}  // namespace kalviron
