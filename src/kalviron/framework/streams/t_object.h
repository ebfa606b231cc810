// SPDX-License-Identifier: MIT
#pragma once

namespace kalviron {

// The root of the framework's objects that are owned through a base pointer
// (views, and the default items of a collection).
//
// Debug and sanitized builds (NDEBUG not defined when the framework was built) keep the set of
// live objects, so that a collection freeing an item as an object can first tell whether it is
// one (IsLive) and stop with a message instead of corrupting memory.
class TObject {
  public:
    TObject();
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject();

    // Whether this build of the framework keeps the set of live objects.
    static bool TracksLiveObjects();
    // Whether `address` is the address of a live TObject (as a TObject*, not of a class derived
    // from it at another offset); always true when the set is not kept.
    static bool IsLive(const void* address);
};

}  // namespace kalviron
