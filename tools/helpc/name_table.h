// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kalviron {

// A hash map from names to values that is only ever added to. The entries lie in one array in
// the order they came; the hash table beside it is an array of 8-byte slots (open addressing,
// linear probing), each a part of its name's hash and the entry's position. A look-up among
// many thousands of names so touches a small table and one entry, where a map of linked nodes
// walks three scattered places.
template <class Value>
class NameTable {
  public:
    void Reserve(std::size_t count) {
        entries_.reserve(count);
        std::size_t wanted = kMinSlots;
        while (wanted < count * 2) wanted *= 2;  // at most half full
        if (wanted > slots_.size()) Rehash(wanted);
    }

    // nullptr when absent.
    const Value* Find(std::string_view name) const {
        if (slots_.empty()) return nullptr;
        const std::uint64_t slot = slots_[SlotOf(name, Hash(name))];
        return slot != 0 ? &entries_[EntryOf(slot)].second : nullptr;
    }

    // False (and nothing changed) when the name is there already.
    bool Add(std::string name, Value value) {
        if ((entries_.size() + 1) * 2 > slots_.size()) {
            Rehash(std::max(kMinSlots, slots_.size() * 2));
        }
        const std::uint64_t hash = Hash(name);
        std::uint64_t& slot = slots_[SlotOf(name, hash)];
        if (slot != 0) return false;
        slot = (hash & kTagMask) | (entries_.size() + 1);
        entries_.emplace_back(std::move(name), std::move(value));
        return true;
    }

    std::size_t Size() const { return entries_.size(); }

    template <class Visit>
    void ForEach(Visit visit) const {
        for (const auto& [name, value] : entries_) visit(name, value);
    }

  private:
    static constexpr std::size_t kMinSlots = 16;
    // A slot: the hash's high 32 bits, then the entry's position plus one (0: a free slot).
    static constexpr std::uint64_t kTagMask = 0xFFFFFFFF00000000u;

    static std::uint64_t Hash(std::string_view name) { return std::hash<std::string_view>{}(name); }
    static std::size_t EntryOf(std::uint64_t slot) {
        return static_cast<std::size_t>((slot & ~kTagMask) - 1);
    }

    // The slot that holds the name, or the free one where it would go.
    std::size_t SlotOf(std::string_view name, std::uint64_t hash) const {
        const std::size_t mask = slots_.size() - 1;
        std::size_t at = static_cast<std::size_t>(hash) & mask;
        for (;;) {
            const std::uint64_t slot = slots_[at];
            if (slot == 0) return at;
            if ((slot & kTagMask) == (hash & kTagMask) && entries_[EntryOf(slot)].first == name) {
                return at;
            }
            at = (at + 1) & mask;
        }
    }

    void Rehash(std::size_t slots) {
        slots_.assign(slots, 0);
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const std::uint64_t hash = Hash(entries_[i].first);
            slots_[SlotOf(entries_[i].first, hash)] = (hash & kTagMask) | (i + 1);
        }
    }

    std::vector<std::pair<std::string, Value>> entries_;
    std::vector<std::uint64_t> slots_;  // a power of two of them
};

}  // namespace kalviron
