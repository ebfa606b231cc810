// SPDX-License-Identifier: MIT
#include "kalviron/framework/streams/t_collection.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "kalviron/base/fixed_field.h"

namespace kalviron {

TCollection::TCollection(int limit, int delta)
    : limit_(std::max(limit, 0)), delta_(std::max(delta, 0)) {
    items_.reserve(static_cast<std::size_t>(limit_));
}

TCollection::~TCollection() {
    // An override of FreeItem is gone by now (see the header): this class's own frees the rest.
    for (void* item : TakeAll()) TCollection::FreeItem(item);
}

void* TCollection::At(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return items_[static_cast<std::size_t>(index)];
}

int TCollection::IndexOf(const void* item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

int TCollection::Insert(void* item) {
    AtInsert(Count(), item);
    return Count() - 1;
}

void TCollection::Grow() {
    // A collection made with no growth step still grows: refusing the item would lose it.
    // The room itself grows as the vector's does (reserving each step exactly would copy the
    // whole list every few inserts).
    limit_ += std::max(delta_, 1);
}

void TCollection::AtInsert(int index, void* item) {
    RequireWithinLimit(items_.size() + 1, kMaxCount, "TCollection: the items");
    index = std::clamp(index, 0, Count());
    if (Count() >= limit_) Grow();
    items_.insert(items_.begin() + index, item);
}

void* TCollection::AtPut(int index, void* item) {
    if (index < 0 || index >= Count()) return nullptr;
    void* old = items_[static_cast<std::size_t>(index)];
    items_[static_cast<std::size_t>(index)] = item;
    return old;
}

void TCollection::AtRemove(int index) {
    if (index < 0 || index >= Count()) return;
    items_.erase(items_.begin() + index);
}

void TCollection::Delete(void* item) {
    AtRemove(IndexOf(item));
}

void TCollection::DeleteAll() {
    items_.clear();
}

void TCollection::AtFree(int index) {
    void* item = At(index);
    if (index < 0 || index >= Count()) return;
    AtRemove(index);
    FreeItem(item);
}

void TCollection::Free(void* item) {
    int index = IndexOf(item);
    if (index >= 0) AtFree(index);
}

void TCollection::FreeAll() {
    for (void* item : TakeAll()) FreeItem(item);
}

std::vector<void*> TCollection::TakeAll() {
    std::vector<void*> items;
    items.swap(items_);
    return items;
}

void TCollection::FreeItem(void* item) {
    if (item != nullptr && !TObject::IsLive(item)) {
        // Deleting it would corrupt the heap somewhere later; stop where the fault is.
        std::fprintf(stderr,
                     "Run-time error: TCollection::FreeItem: item %p is not a live TObject; a "
                     "collection of other items frees them with its own FreeItem (heap strings: "
                     "TTextCollection)\n",
                     item);
        std::abort();
    }
    delete static_cast<TObject*>(item);
}

}  // namespace kalviron
