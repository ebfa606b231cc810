// SPDX-License-Identifier: MIT
#include "kalviron/usertv/t_input_long_integer.h"

namespace kalviron {

// Stream type 105: the constructor leaves the bounds and name to the numeric line.
const TStreamRec RInputLongInteger = MakeStreamRec<TInputLongInteger>(105);

TInputLongInteger::TInputLongInteger(TStream& s) : TNumericLine(s) {}

}  // namespace kalviron
