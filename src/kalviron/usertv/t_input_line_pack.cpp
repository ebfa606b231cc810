// SPDX-License-Identifier: MIT
#include "kalviron/usertv/t_input_line_pack.h"

#include "kalviron/usertv/line_text.h"
#include "kalviron/usertv/text_rules.h"

namespace kalviron {

// Trims the text in place on validation and keeps the AllCaps flag in the stream.
const TStreamRec RInputLinePack = MakeStreamRec<TInputLinePack>(101);

TInputLinePack::TInputLinePack(const TRect& bounds, int maxLen, bool allCaps)
    : TInputLine(bounds, maxLen), AllCaps(allCaps) {}

TInputLinePack::TInputLinePack(TStream& s) : TInputLine(s), AllCaps(s.ReadU8() != 0) {}

bool TInputLinePack::Valid(std::uint16_t) {
    PackData();
    return true;
}

void TInputLinePack::PackData() {
    // An empty text is already packed, so the line is left untouched.
    if (!Data.empty()) ReplaceLineText(*this, PackText(Data, AllCaps));
}

void TInputLinePack::Store(TStream& s) const {
    TInputLine::Store(s);
    // Must follow the base data, the order in which the stream constructor reads.
    s.WriteU8(AllCaps ? 1 : 0);
}

}  // namespace kalviron
