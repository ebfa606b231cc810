// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "kalviron/framework/controls/message_box.h"
#include "kalviron/framework/terminal/commands.h"
#include "kalviron/framework/views/t_rect.h"
#include "support/scoped_message_box_recorder.h"

namespace kalviron {

// One Valid case of an input line: the text typed, the answer, the text left in the line and
// the one message shown ("" for none).
struct ValidCase {
    std::string text;
    bool answer;
    std::string after;
    std::string message;
};

inline const TRect kLineBounds{0, 0, 20, 1};

// Runs Valid on `line` with `text` typed and the cursor at its end, and checks the answer, the
// text, the message through the message box seam, and that the cursor stays within the text.
template <class Line>
void ExpectValid(Line& line, const ValidCase& c, std::uint16_t command = cmOK) {
    SCOPED_TRACE("text '" + c.text + "'");
    ScopedMessageBoxRecorder boxes;
    line.Data = c.text;
    line.CurPos = line.SelEnd = static_cast<int>(c.text.size());
    line.SelStart = 0;
    EXPECT_EQ(line.Valid(command), c.answer);
    EXPECT_EQ(line.Data, c.after);
    EXPECT_LE(line.CurPos, static_cast<int>(line.Data.size()));
    EXPECT_LE(line.SelEnd, static_cast<int>(line.Data.size()));
    if (c.message.empty()) {
        EXPECT_EQ(boxes.Count(), 0u);
    } else {
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Text, c.message);
        EXPECT_EQ(boxes.Calls()[0].Flags, mfError | mfOKButton);
    }
}

}  // namespace kalviron
