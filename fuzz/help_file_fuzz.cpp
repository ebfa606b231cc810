// SPDX-License-Identifier: MIT
// Reads arbitrary bytes as a help file: the index, then every topic it names, each laid out at
// several widths and walked the way the help viewer walks it. A topic that loads must store
// and load again to the same bytes, so a loader that keeps what its writer cannot write shows
// up as well as any crash, leak or endless loop.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "kalviron/framework/help/help_file.h"
#include "kalviron/framework/streams/t_memory_stream.h"
#include "kalviron/framework/streams/t_stream.h"

namespace kalviron {

namespace {

// Bounds on the work per input, so that a large index or a long topic stays quick to check.
constexpr std::size_t kMaxTopics = 64;
constexpr int kMaxLines = 256;
constexpr int kMaxRefs = 64;

std::vector<std::uint8_t> Stored(const THelpTopic& topic) {
    TMemoryStream out;
    topic.Store(out);
    return {out.Bytes().begin(), out.Bytes().end()};
}

void CheckStable(const THelpTopic& topic) {
    const std::vector<std::uint8_t> first = Stored(topic);
    TMemoryStream in = TMemoryStream::ReadOnly(first);
    const THelpTopic again(in);
    if (in.Status != stOk || Stored(again) != first) std::abort();
}

void Walk(THelpTopic& topic) {
    for (const int width : {1, 17, 60}) {
        topic.SetWidth(width);
        const int lines = std::min(topic.NumLines(), kMaxLines);
        for (int y = 0; y < lines; ++y) {
            const auto text = topic.GetLine(y);
            for (const THelpTopic::TSpan& span : topic.CrossRefSpans(y)) {
                if (span.Column < 0 || span.Length <= 0 ||
                    static_cast<std::size_t>(span.Column + span.Length) > text.size()) {
                    std::abort();  // a highlight must lie on the line's text
                }
                if (topic.CrossRefAt({span.Column, y}) != span.Ref) std::abort();
            }
        }
        const int refs = std::min(topic.NumCrossRefs(), kMaxRefs);
        for (int i = 0; i < refs; ++i) {
            const TPoint at = topic.CrossRefPos(i);
            if (at.y < 0 || at.y >= topic.NumLines() || at.x < 0) std::abort();
        }
    }
}

}  // namespace

}  // namespace kalviron

using namespace kalviron;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (RegisterHelpFile(), true);
    (void)registered;
    auto* stream = new TMemoryStream(std::vector<std::uint8_t>(data, data + size));
    THelpFile file(stream);
    if (stream->Status != stOk) {
        if (file.Index() != nullptr || file.GetTopic(0) != nullptr) std::abort();
        return 0;
    }
    const auto& entries = file.Index()->Entries();
    for (std::size_t i = 0; i < std::min(entries.size(), kMaxTopics); ++i) {
        std::unique_ptr<THelpTopic> topic = file.GetTopic(entries[i].Context);
        if (!topic) continue;
        CheckStable(*topic);
        Walk(*topic);
    }
    // A context between or past the entries has no topic.
    std::uint16_t missing = 0;
    while (file.Index()->Find(missing) && missing < 0xFFFF) ++missing;
    if (!file.Index()->Find(missing) && file.GetTopic(missing) != nullptr) std::abort();
    return 0;
}
