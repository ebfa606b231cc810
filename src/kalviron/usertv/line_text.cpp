// SPDX-License-Identifier: MIT
#include "kalviron/usertv/line_text.h"

#include <algorithm>
#include <array>

#include "kalviron/base/little_endian.h"
#include "kalviron/framework/controls/message_box.h"
#include "kalviron/framework/terminal/cp437.h"

namespace kalviron {

void ReplaceLineText(TInputLine& line, std::string_view text) {
    const auto room = static_cast<std::size_t>(std::max(line.MaxLen, 0));
    line.Data.assign(text.substr(0, std::min(text.size(), room)));
    const int len = static_cast<int>(line.Data.size());
    line.CurPos = std::clamp(line.CurPos, 0, len);
    line.FirstPos = std::clamp(line.FirstPos, 0, len);
    line.SelStart = std::clamp(line.SelStart, 0, len);
    line.SelEnd = std::clamp(line.SelEnd, line.SelStart, len);
}

void ShowValueText(TInputLine& line, std::string_view text) {
    const auto room = static_cast<std::size_t>(std::max(line.MaxLen, 0));
    if (text.size() <= room) {
        ReplaceLineText(line, text);
    } else {
        ReplaceLineText(line, std::string(room, kNoRoomChar));
    }
}

std::string FieldMessage(std::string_view fieldName, std::string_view reason) {
    std::string text = "Your input for ";
    text += fieldName;
    text += reason;
    return text;
}

void ShowError(std::string_view text) {
    // No parameters: a "%d" that a name might hold is shown as it is.
    MessageBox(Cp437ToUtf8(text), mfError | mfOKButton);
}

void ShowRangeError(std::string_view fieldName, std::int32_t low, std::int32_t high) {
    // The bounds are put in before the name, so the name's own characters are never formatted.
    const std::array<std::int32_t, 2> bounds{low, high};
    ShowError(FieldMessage(fieldName, FormatMessageText(" must be from %d to %d.", bounds)));
}

std::uint16_t ReadRecordU16(const void* rec) {
    return ReadLittleEndian16(static_cast<const std::uint8_t*>(rec));
}

std::uint32_t ReadRecordU32(const void* rec) {
    return ReadLittleEndian32(static_cast<const std::uint8_t*>(rec));
}

void WriteRecordU16(void* rec, std::uint16_t value) {
    WriteLittleEndian16(static_cast<std::uint8_t*>(rec), value);
}

void WriteRecordU32(void* rec, std::uint32_t value) {
    WriteLittleEndian32(static_cast<std::uint8_t*>(rec), value);
}

}  // namespace kalviron
