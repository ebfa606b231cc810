#include "kalviron/usertv/t_input_long_integer.h"

const TStreamRec RInputLongInteger = MakeStreamRec<TInputLongInteger>(105);

TInputLongInteger::TInputLongInteger(TStream& s) : TNumericLine(s) {}
