// SPDX-License-Identifier: MIT
#include "kalviron/framework/help/help_index.h"

#include <algorithm>

#include "kalviron/framework/streams/t_stream.h"
#include "kalviron/framework/streams/t_stream_rec.h"

namespace kalviron {

// Holds a help file's table of topics, and loads, stores and searches it. The list stays in
// strictly ascending context order, which Add enforces for the loading constructor as well, so
// Find can use a binary search instead of a scan. Store writes the layout the constructor reads: a
// 16-bit count, then ten bytes an entry.
const TStreamRec RHelpIndex = MakeStreamRec<THelpIndex>(41);

THelpIndex::THelpIndex(TStream& s) {
    const std::size_t count = s.ReadU16();
    for (std::size_t i = 0; i < count && s.Status == stOk; ++i) {
        TEntry entry;
        entry.Context = s.ReadU16();
        entry.Offset = s.ReadU32();
        entry.Size = s.ReadU32();
        if (s.Status != stOk) return;
        // Sorted and unique, or the lookup would be wrong: such an index is damaged.
        if (!Add(entry)) s.Error(stDataError);
    }
}

void THelpIndex::Store(TStream& s) const {
    s.WriteU16(static_cast<std::uint16_t>(entries_.size()));
    for (const TEntry& entry : entries_) {
        s.WriteU16(entry.Context);
        s.WriteU32(entry.Offset);
        s.WriteU32(entry.Size);
    }
}

bool THelpIndex::Add(const TEntry& entry) {
    if (!entries_.empty() && entry.Context <= entries_.back().Context) return false;
    entries_.push_back(entry);
    return true;
}

std::optional<THelpIndex::TEntry> THelpIndex::Find(std::uint16_t context) const {
    const auto it =
        std::lower_bound(entries_.begin(), entries_.end(), context,
                         [](const TEntry& entry, std::uint16_t c) { return entry.Context < c; });
    // lower_bound stops at the first context not below the one sought: with 3 and 7 stored, asking
    // for 5 lands on 7, which must not pass for a match.
    if (it == entries_.end() || it->Context != context) return std::nullopt;
    return *it;
}

}  // namespace kalviron
