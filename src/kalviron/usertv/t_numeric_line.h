// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <type_traits>

#include "kalviron/base/counted_string.h"
#include "kalviron/framework/streams/t_stream.h"
#include "kalviron/usertv/line_text.h"
#include "kalviron/usertv/number_text.h"
#include "kalviron/usertv/numeric_check.h"
#include "kalviron/usertv/t_input_line_pack.h"

namespace kalviron {

// The numeric lines in one: a packed line for a number of type `Value` from Low to High, typed
// in decimal or as "$" and hexadecimal digits; an empty text counts as 0. Messages name the
// field by FieldName. Data: the value, sizeof(Value) bytes little-endian. Stream: the packed
// line's data, then Low, High (sizeof(Value) bytes each) and FieldName (16 bytes).
template <class Value>
class TNumericLine : public TInputLinePack {
    static_assert(std::is_same_v<Value, std::int16_t> || std::is_same_v<Value, std::uint16_t> ||
                      std::is_same_v<Value, std::int32_t>,
                  "the record and the stream hold 16-bit or signed 32-bit numbers");

  public:
    using TInputLinePack::TInputLinePack;  // (bounds, maxLen, allCaps)

    std::uint16_t DataSize() override { return sizeof(Value); }
    // A number, also where its size happens to be MaxLen + 1 (a three-digit 32-bit line).
    bool DataIsText() override { return false; }
    // The text's value (0 when it is no number), without a range check; of a 16-bit line the
    // low 16 bits: a validated text always lies within the bounds.
    void GetData(void* rec) override {
        const std::int32_t value = NumericTextValue(Data);
        if constexpr (sizeof(Value) == 2) {
            WriteRecordU16(rec, static_cast<std::uint16_t>(value & 0xFFFF));
        } else {
            WriteRecordU32(rec, static_cast<std::uint32_t>(value));
        }
    }
    // The value's decimal text; the cursor and the selection stay, no redraw.
    void SetData(const void* rec) override {
        if constexpr (sizeof(Value) == 2) {
            ShowValueText(*this, LongToText(static_cast<Value>(ReadRecordU16(rec))));
        } else {
            ShowValueText(*this, LongToText(static_cast<Value>(ReadRecordU32(rec))));
        }
    }
    // Packs the text, then refuses (with one message) a text that is no number or out of range.
    bool Valid(std::uint16_t command) override {
        TInputLinePack::Valid(command);
        return CheckNumericText(Data, Low, High, FieldName.view());
    }
    void Store(TStream& s) const override {
        TInputLinePack::Store(s);
        Write(s, Low);
        Write(s, High);
        WriteCountedString(s, FieldName);
    }

    Value Low = 0;
    Value High = 0;
    FNStr FieldName;  // CP437: from UTF-8 with AssignUtf8 (utf8_text.h)

  protected:
    // Load: the packed line's data, then the own fields in their order.
    explicit TNumericLine(TStream& s)
        : TInputLinePack(s),
          Low(Read(s)),
          High(Read(s)),
          FieldName(ReadCountedString<FNStr::Capacity>(s)) {}

  private:
    static Value Read(TStream& s) {
        if constexpr (std::is_same_v<Value, std::int16_t>) {
            return s.ReadI16();
        } else if constexpr (std::is_same_v<Value, std::uint16_t>) {
            return s.ReadU16();
        } else {
            return s.ReadI32();
        }
    }
    static void Write(TStream& s, Value value) {
        if constexpr (std::is_same_v<Value, std::int16_t>) {
            s.WriteI16(value);
        } else if constexpr (std::is_same_v<Value, std::uint16_t>) {
            s.WriteU16(value);
        } else {
            s.WriteI32(value);
        }
    }
};

}  // namespace kalviron
