/*
 * An input line that packs its text, rewrites it in phone format and accepts it whatever it holds.
 */
#include "usertv/t_input_phone.h"

#include "usertv/line_text.h"
#include "usertv/text_rules.h"

const TStreamRec RInputPhone = MakeStreamRec<TInputPhone>(110);

bool TInputPhone::Valid(std::uint16_t command) {
    TInputLinePack::Valid(command);
    ReplaceLineText(*this, FormatPhone(Data));
    return true;
}
