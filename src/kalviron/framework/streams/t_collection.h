// SPDX-License-Identifier: MIT
#pragma once

#include <limits>
#include <vector>

#include "kalviron/framework/streams/t_object.h"

namespace kalviron {

// An ordered list of items that it owns. Items are untyped pointers; the collection frees each
// one through the virtual FreeItem, which by default destroys it as a TObject: a plain
// TCollection of anything else (heap strings, say) frees memory it must not. Debug and sanitized
// builds stop there with a message instead (see TObject::IsLive); others do not check.
//
// A class that keeps other items overrides FreeItem and calls FreeAll() in its own destructor:
// by the time ~TCollection runs, the override can no longer be reached, so the base destructor
// would free the items left with the default FreeItem. TTextCollection is that class for heap
// strings (kalviron/framework/streams/t_text_collection.h).
class TCollection : public TObject {
  public:
    // Room for `limit` items at first, growing by `delta` (by one step at least) when full.
    TCollection(int limit, int delta);
    ~TCollection() override;  // FreeAll

    // Counts and indexes are ints: a collection holds up to kMaxCount items, and inserting one
    // more is refused with std::length_error.
    static constexpr int kMaxCount = std::numeric_limits<int>::max();

    int Count() const { return static_cast<int>(items_.size()); }
    int Limit() const { return limit_; }
    int Delta() const { return delta_; }

    // The item at `index`; nullptr when the index is out of range.
    void* At(int index) const;
    // The position of `item`, or -1.
    int IndexOf(const void* item) const;
    // Appends `item` and takes ownership of it; returns its index.
    virtual int Insert(void* item);
    // Inserts at `index` (clamped to 0..Count()) and takes ownership of `item`.
    void AtInsert(int index, void* item);
    // Replaces the item at `index` and takes ownership of `item`, without freeing the old one (it
    // is handed back, the caller's now); nullptr when the index is out of range, and then `item`
    // is not taken.
    void* AtPut(int index, void* item);
    // Takes the item at `index` out without freeing it (the caller owns it again); out of range
    // does nothing.
    void AtRemove(int index);
    // Takes `item` out without freeing it (the caller owns it again).
    void Delete(void* item);
    // Takes every item out without freeing any (whoever kept them owns them again).
    void DeleteAll();
    // Takes the item at `index` out and frees it.
    void AtFree(int index);
    // Takes `item` out and frees it.
    void Free(void* item);
    // Frees every item through FreeItem, each once, and empties the collection.
    void FreeAll();

    // Destroys `item` as a TObject (nullptr is fine).
    virtual void FreeItem(void* item);

  private:
    void Grow();
    // Every item, the collection left empty (so a FreeItem that looks at it sees it consistent).
    std::vector<void*> TakeAll();

    std::vector<void*> items_;
    int limit_ = 0;
    int delta_ = 0;
};

}  // namespace kalviron
