// SPDX-License-Identifier: MIT
#include "kalviron/usertv/t_input_integer.h"

namespace kalviron {

// Stream type 102: the constructor leaves all loading to the numeric line.
const TStreamRec RInputInteger = MakeStreamRec<TInputInteger>(102);

TInputInteger::TInputInteger(TStream& s) : TNumericLine(s) {}

}  // namespace kalviron
