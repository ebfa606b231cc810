// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kalviron/base/counted_string.h"
#include "kalviron/framework/controls/t_input_line.h"
#include "kalviron/framework/streams/t_stream.h"

namespace kalviron {

// Helpers shared by the library's input lines.

// Replaces the line's text, never beyond its MaxLen. The cursor, scroll position and selection
// stay where they were as long as they still lie within the new text.
void ReplaceLineText(TInputLine& line, std::string_view text);

// Shows a value's text in the line. A text longer than MaxLen is not cut into another, valid
// looking number: the line is filled with "#" instead, which Valid refuses, so the user sees
// that the value does not fit and must enter one that does.
void ShowValueText(TInputLine& line, std::string_view text);
inline constexpr char kNoRoomChar = '#';

// "Your input for " + name + reason, the way every message of the library names its field. The
// messages are built in CP437, from the lines' own fields (FieldName, ErrMsg: set them from
// UTF-8 with AssignUtf8).
std::string FieldMessage(std::string_view fieldName, std::string_view reason);
// The range message " must be from %d to %d." formatted with the bounds, shown as an error.
void ShowRangeError(std::string_view fieldName, std::int32_t low, std::int32_t high);
// An error box (mfError + mfOKButton) with a CP437 text that is shown as it is.
void ShowError(std::string_view text);

// Little-endian values in a data record.
std::uint16_t ReadRecordU16(const void* rec);
std::uint32_t ReadRecordU32(const void* rec);
void WriteRecordU16(void* rec, std::uint16_t value);
void WriteRecordU32(void* rec, std::uint32_t value);

// A counted string read whole from a stream. A length byte beyond the capacity is a damaged
// stream: stDataError, and the length is cut to the capacity so the string stays sound.
template <std::size_t N>
CountedString<N> ReadCountedString(TStream& s) {
    CountedString<N> value;
    s.Read(&value, sizeof value);
    if (value.len > N) {
        s.Error(stDataError);
        value.len = static_cast<std::uint8_t>(N);
    }
    return value;
}
// Written whole: the length byte and every character byte of the capacity.
template <std::size_t N>
void WriteCountedString(TStream& s, const CountedString<N>& value) {
    s.Write(&value, sizeof value);
}

}  // namespace kalviron
