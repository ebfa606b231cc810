// SPDX-License-Identifier: MIT
// Loads views from arbitrary bytes. Every object the stream yields is written back and loaded
// again; the second load must succeed and store the same bytes, so a loader that accepts data
// its Store cannot reproduce shows up as well as any crash or leak.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "kalviron/framework/controls/stream_types.h"
#include "kalviron/framework/streams/t_memory_stream.h"
#include "kalviron/framework/streams/t_stream.h"
#include "kalviron/usertv/user_tv_stream_types.h"

namespace kalviron {

namespace {

void RegisterEverything() {
    RegisterViews();
    RegisterUserTV();  // the control library's types, 100 to 114
}

std::vector<std::uint8_t> Stored(const TStreamable& object) {
    TMemoryStream out;
    out.Put(&object);
    if (out.Status != stOk) std::abort();  // a loaded object must be writable again
    return {out.Bytes().begin(), out.Bytes().end()};
}

void CheckStable(const TStreamable& object) {
    const std::vector<std::uint8_t> first = Stored(object);
    TMemoryStream in = TMemoryStream::ReadOnly(first);
    const std::unique_ptr<TStreamable> again = in.Get();
    if (!again || in.Status != stOk) std::abort();
    if (Stored(*again) != first) std::abort();
}

}  // namespace

}  // namespace kalviron

using namespace kalviron;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = [] {
        RegisterEverything();
        return true;
    }();
    (void)registered;

    TMemoryStream s = TMemoryStream::ReadOnly(std::span<const std::uint8_t>(data, size));
    // A few objects in a row, as a file of several views would hold them.
    for (int i = 0; i < 4 && s.Status == stOk && s.GetPos() < s.GetSize(); ++i) {
        const std::unique_ptr<TStreamable> object = s.Get();
        if (!object) break;
        CheckStable(*object);
    }
    return 0;
}
