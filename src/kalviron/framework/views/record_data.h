// SPDX-License-Identifier: MIT
#pragma once

#include <type_traits>

#include "kalviron/framework/views/t_view.h"

namespace kalviron {

// GetData and SetData typed on the record. A view's data is DataSize() bytes (a dialog's: its
// controls' data end to end, in insertion order); the record must be exactly that size, so a
// short record is never overrun and a padded one never misread. On a mismatch nothing is copied
// and the answer is false. Records are plain bytes: use `#pragma pack(push, 1)` around a record
// of mixed field sizes.
//
//     #pragma pack(push, 1)
//     struct FormRecord { String30 Name; std::uint16_t Count; };
//     #pragma pack(pop)
//     FormRecord record;
//     if (!SetRecord(*dialog, record)) ...  // the dialog's controls do not match the record

template <class Record>
[[nodiscard]] bool GetRecord(TView& view, Record& record) {
    static_assert(std::is_trivially_copyable_v<Record>, "a record is copied as plain bytes");
    if (view.DataSize() != sizeof(Record)) return false;
    view.GetData(&record);
    return true;
}

template <class Record>
[[nodiscard]] bool SetRecord(TView& view, const Record& record) {
    static_assert(std::is_trivially_copyable_v<Record>, "a record is copied as plain bytes");
    if (view.DataSize() != sizeof(Record)) return false;
    view.SetData(&record);
    return true;
}

}  // namespace kalviron
