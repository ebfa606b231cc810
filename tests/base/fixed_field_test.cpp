// SPDX-License-Identifier: MIT
#include "kalviron/base/fixed_field.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace kalviron {

namespace {

// The message of the length_error that `convert` throws, or "" when it throws none.
template <class F>
std::string Refusal(F convert) {
    // Only length_error is caught. Any other exception passes through to the test, so a wrong type
    // is not mistaken for a refusal.
    try {
        convert();
    } catch (const std::length_error& e) {
        return e.what();
    }
    return "";
}

TEST(FixedField, ValuesThatFitPassAndOthersAreRefusedNamingTheLimit) {
    // The ends of the range belong to it: the largest unsigned and the smallest signed value pass.
    EXPECT_EQ(ToFixedField<std::uint16_t>(65535, "f"), 65535);
    EXPECT_EQ(ToFixedField<std::int16_t>(-32768, "f"), -32768);
    // The third argument sets a limit below what the type can hold, and a value equal to it still
    // passes.
    EXPECT_EQ(ToFixedField<std::uint16_t>(std::size_t{32}, "f", std::uint16_t{32}), 32);
    struct Case {
        const char* Name;
        std::string Message;
        std::string Expected;
    };
    // The value has to be compared before it is narrowed. 70000 in 16 bits would become 70000 -
    // 65536 = 4464, and -1 would become 65535, both of which look valid. The messages must show
    // the value as it was given, not the wrapped one.
    const Case cases[] = {
        {"one past 16 bits", Refusal([] { ToFixedField<std::uint16_t>(65536, "the selection"); }),
         "the selection: 65536 is beyond the limit of 65535"},
        {"a wrap that would look small",
         Refusal([] { ToFixedField<std::uint16_t>(70000, "the count"); }),
         "the count: 70000 is beyond the limit of 65535"},
        {"signed 16 bits", Refusal([] { ToFixedField<std::int16_t>(32768, "the range"); }),
         "the range: 32768 is beyond the limit of 32767"},
        {"below a signed field", Refusal([] { ToFixedField<std::int16_t>(-32769, "the top"); }),
         "the top: -32769 is below the limit of -32768"},
        {"negative for an unsigned field",
         Refusal([] { ToFixedField<std::uint16_t>(-1, "the item"); }),
         "the item: -1 is below the limit of 0"},
        {"a limit of its own",
         Refusal([] { ToFixedField<std::uint16_t>(33, "the items", std::uint16_t{32}); }),
         "the items: 33 is beyond the limit of 32"},
        {"a bare limit", Refusal([] { RequireWithinLimit(17, 16, "the boxes"); }),
         "the boxes: 17 is beyond the limit of 16"},
    };
    // The messages were gathered while the table was built, so only texts are compared here.
    for (const Case& c : cases) EXPECT_EQ(c.Message, c.Expected) << c.Name;
    // The limit itself is allowed; 17 above is the first value refused.
    EXPECT_EQ(Refusal([] { RequireWithinLimit(16, 16, "the boxes"); }), "");
}

}  // namespace

}  // namespace kalviron
