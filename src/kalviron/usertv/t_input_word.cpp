// SPDX-License-Identifier: MIT
#include "kalviron/usertv/t_input_word.h"

namespace kalviron {

// Stream type 103: the constructor leaves all loading to the numeric line.
const TStreamRec RInputWord = MakeStreamRec<TInputWord>(103);

TInputWord::TInputWord(TStream& s) : TNumericLine(s) {}

}  // namespace kalviron
