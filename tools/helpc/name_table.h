#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A hash map from names to values, its entries in one array (open addressing, linear probing):
// a look-up among many thousands of names touches one place in memory, where a map of linked
// nodes touches three. Entries are only ever added.
template <class Value>
class NameTable {
  public:
    struct Entry {
        std::string Name;
        Value Data{};
        bool Used = false;
    };

    void Reserve(std::size_t count) {
        std::size_t wanted = kMinSlots;
        while (wanted < count * 2) wanted *= 2;  // at most half full
        if (wanted > slots_.size()) Rehash(wanted);
    }

    // nullptr when absent.
    const Value* Find(std::string_view name) const {
        if (slots_.empty()) return nullptr;
        const Entry& entry = slots_[SlotOf(name)];
        return entry.Used ? &entry.Data : nullptr;
    }

    // False (and nothing changed) when the name is there already.
    bool Add(std::string name, Value value) {
        if ((count_ + 1) * 2 > slots_.size()) Rehash(std::max(kMinSlots, slots_.size() * 2));
        Entry& entry = slots_[SlotOf(name)];
        if (entry.Used) return false;
        entry = Entry{std::move(name), std::move(value), true};
        ++count_;
        return true;
    }

    std::size_t Size() const { return count_; }

    template <class Visit>
    void ForEach(Visit visit) const {
        for (const Entry& entry : slots_) {
            if (entry.Used) visit(entry.Name, entry.Data);
        }
    }

  private:
    static constexpr std::size_t kMinSlots = 16;

    // The slot that holds the name, or the free one where it would go.
    std::size_t SlotOf(std::string_view name) const {
        const std::size_t mask = slots_.size() - 1;
        std::size_t slot = std::hash<std::string_view>{}(name)&mask;
        while (slots_[slot].Used && slots_[slot].Name != name) slot = (slot + 1) & mask;
        return slot;
    }

    void Rehash(std::size_t slots) {
        std::vector<Entry> old(slots);
        old.swap(slots_);
        for (Entry& entry : old) {
            if (entry.Used) slots_[SlotOf(entry.Name)] = std::move(entry);
        }
    }

    std::vector<Entry> slots_;  // a power of two of them
    std::size_t count_ = 0;
};
