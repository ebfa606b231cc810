// SPDX-License-Identifier: MIT
#include "kalviron/framework/streams/t_object.h"

#ifndef NDEBUG
#include <mutex>
#include <unordered_set>
#endif

namespace kalviron {

#ifndef NDEBUG

namespace {

// Without NDEBUG, a mutex-guarded set holds the address of each live TObject: the constructor adds
// it, the destructor erases it and IsLive looks it up. With NDEBUG nothing is recorded and IsLive
// answers true for any address.
struct LiveObjects {
    std::mutex lock;
    std::unordered_set<const void*> addresses;
};

// Never destroyed: objects of static storage may outlive any other static.
LiveObjects& Live() {
    static auto* live = new LiveObjects;
    return *live;
}

}  // namespace

TObject::TObject() {
    LiveObjects& live = Live();
    const std::lock_guard<std::mutex> guard(live.lock);
    live.addresses.insert(this);
}

TObject::~TObject() {
    LiveObjects& live = Live();
    const std::lock_guard<std::mutex> guard(live.lock);
    // The base destructor runs last, so an object still counts as live while its derived
    // destructors run.
    live.addresses.erase(this);
}

bool TObject::TracksLiveObjects() {
    return true;
}

bool TObject::IsLive(const void* address) {
    LiveObjects& live = Live();
    const std::lock_guard<std::mutex> guard(live.lock);
    return live.addresses.contains(address);
}

#else

TObject::TObject() = default;
TObject::~TObject() = default;

bool TObject::TracksLiveObjects() {
    return false;
}

bool TObject::IsLive(const void*) {
    return true;
}

#endif

}  // namespace kalviron
