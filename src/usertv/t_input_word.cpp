/*
 * The unsigned 16-bit counterpart of the integer line, with bounds that are stored and loaded as
 * unsigned words. Valid does the range check, and GetData relies on it.
 */
#include "usertv/t_input_word.h"

#include "usertv/line_text.h"
#include "usertv/number_text.h"
#include "usertv/numeric_check.h"

const TStreamRec RInputWord = MakeStreamRec<TInputWord>(103);

// Reads in the order that Store writes; changing one alone would misread everything after it.
TInputWord::TInputWord(TStream& s)
    : TInputLinePack(s),
      Low(s.ReadU16()),
      High(s.ReadU16()),
      FieldName(ReadCountedString<FNStr::Capacity>(s)) {}

std::uint16_t TInputWord::DataSize() {
    return 2;
}

void TInputWord::GetData(void* rec) {
    // The low 16 bits: a validated text always lies within the bounds.
    WriteRecordU16(rec, static_cast<std::uint16_t>(NumericTextValue(Data) & 0xFFFF));
}

void TInputWord::SetData(const void* rec) {
    // No signed cast here: FFFFh shows as 65535.
    ShowValueText(*this, LongToText(ReadRecordU16(rec)));
}

bool TInputWord::Valid(std::uint16_t command) {
    // Packs the text before it is checked.
    TInputLinePack::Valid(command);
    return CheckNumericText(Data, Low, High, FieldName.view());
}

void TInputWord::Store(TStream& s) const {
    TInputLinePack::Store(s);
    s.WriteU16(Low);
    s.WriteU16(High);
    WriteCountedString(s, FieldName);
}
