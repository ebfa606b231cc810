// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "kalviron/framework/controls/t_input_line.h"
#include "kalviron/framework/streams/t_stream_rec.h"

namespace kalviron {

// An input line whose Valid removes leading and trailing blanks and, with AllCaps, turns the
// text to capitals. It never refuses. The base of most of the library's lines.
// Stream: the input line's data, then AllCaps as one byte (0 or 1).
class TInputLinePack : public TInputLine {
  public:
    TInputLinePack(const TRect& bounds, int maxLen, bool allCaps);
    explicit TInputLinePack(TStream& s);  // Load

    // Rewrites the text but does not redraw it: it shows at the next drawing.
    bool Valid(std::uint16_t command) override;
    void Store(TStream& s) const override;

    bool AllCaps = false;

  protected:
    // What Valid does, for a subclass whose own check replaces its parent's.
    void PackData();
};

extern const TStreamRec RInputLinePack;

}  // namespace kalviron
