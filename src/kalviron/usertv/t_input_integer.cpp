#include "kalviron/usertv/t_input_integer.h"

const TStreamRec RInputInteger = MakeStreamRec<TInputInteger>(102);

TInputInteger::TInputInteger(TStream& s) : TNumericLine(s) {}
