// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "kalviron/framework/streams/t_streamable.h"

namespace kalviron {

class TStream;
struct TStreamRec;

// Where each topic of a help file lies: one entry per help context, in ascending order.
class THelpIndex : public TStreamable {
  public:
    struct TEntry {
        std::uint16_t Context = 0;
        std::uint32_t Offset = 0;  // of the topic's stream object, from the start of the file
        std::uint32_t Size = 0;    // its bytes, type number included

        friend bool operator==(const TEntry&, const TEntry&) = default;
    };

    THelpIndex() = default;
    // Load: contexts out of order or repeated set stDataError.
    explicit THelpIndex(TStream& s);
    void Store(TStream& s) const override;

    // False (nothing added) for a context not above the last one.
    bool Add(const TEntry& entry);
    std::optional<TEntry> Find(std::uint16_t context) const;
    const std::vector<TEntry>& Entries() const { return entries_; }

    // The bytes Store writes for `count` entries.
    static std::uint32_t StoredSize(std::size_t count) {
        return static_cast<std::uint32_t>(2 + count * 10);
    }

  private:
    std::vector<TEntry> entries_;
};

extern const TStreamRec RHelpIndex;  // stream type 41

}  // namespace kalviron
