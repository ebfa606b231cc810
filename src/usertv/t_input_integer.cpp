/*
 * Moves a signed 16-bit number between the line's text, the dialog's record and a stream. Range
 * checking happens in Valid alone, so GetData expects a text that has passed it.
 */
#include "usertv/t_input_integer.h"

#include "usertv/line_text.h"
#include "usertv/number_text.h"
#include "usertv/numeric_check.h"

const TStreamRec RInputInteger = MakeStreamRec<TInputInteger>(102);

// Members load in the order of their declaration, which must match the order in Store.
TInputInteger::TInputInteger(TStream& s)
    : TInputLinePack(s),
      Low(s.ReadI16()),
      High(s.ReadI16()),
      FieldName(ReadCountedString<FNStr::Capacity>(s)) {}

std::uint16_t TInputInteger::DataSize() {
    return 2;
}

void TInputInteger::GetData(void* rec) {
    // The low 16 bits: a validated text always lies within the bounds.
    WriteRecordU16(rec, static_cast<std::uint16_t>(NumericTextValue(Data) & 0xFFFF));
}

void TInputInteger::SetData(const void* rec) {
    // The cast restores the sign: FFFFh shows as -1, not 65535.
    ShowValueText(*this, LongToText(static_cast<std::int16_t>(ReadRecordU16(rec))));
}

bool TInputInteger::Valid(std::uint16_t command) {
    // Packing comes first, so that the check sees the final text.
    TInputLinePack::Valid(command);
    return CheckNumericText(Data, Low, High, FieldName.view());
}

void TInputInteger::Store(TStream& s) const {
    TInputLinePack::Store(s);
    s.WriteI16(Low);
    s.WriteI16(High);
    WriteCountedString(s, FieldName);
}
