/*
 * The 32-bit signed counterpart of the integer line: its text travels to and from a four-byte
 * record, and its bounds and field name go through the stream.
 */
#include "usertv/t_input_long_integer.h"

#include "usertv/line_text.h"
#include "usertv/number_text.h"
#include "usertv/numeric_check.h"

const TStreamRec RInputLongInteger = MakeStreamRec<TInputLongInteger>(105);

// The base part comes first, then the bounds and the name, exactly as Store writes them.
TInputLongInteger::TInputLongInteger(TStream& s)
    : TInputLinePack(s),
      Low(s.ReadI32()),
      High(s.ReadI32()),
      FieldName(ReadCountedString<FNStr::Capacity>(s)) {}

std::uint16_t TInputLongInteger::DataSize() {
    return 4;
}

void TInputLongInteger::GetData(void* rec) {
    WriteRecordU32(rec, static_cast<std::uint32_t>(NumericTextValue(Data)));
}

void TInputLongInteger::SetData(const void* rec) {
    // Read as unsigned, then made signed: FFFFFFFFh shows as -1.
    ShowValueText(*this, LongToText(static_cast<std::int32_t>(ReadRecordU32(rec))));
}

bool TInputLongInteger::Valid(std::uint16_t command) {
    // Its result is not used; the numeric check alone decides.
    TInputLinePack::Valid(command);
    return CheckNumericText(Data, Low, High, FieldName.view());
}

void TInputLongInteger::Store(TStream& s) const {
    TInputLinePack::Store(s);
    s.WriteI32(Low);
    s.WriteI32(High);
    WriteCountedString(s, FieldName);
}
