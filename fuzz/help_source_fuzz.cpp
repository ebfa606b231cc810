// SPDX-License-Identifier: MIT
// Compiles arbitrary bytes as a help source. Every error names the file and a line (and a
// column for a character), in line order; a source that compiles has topics with distinct
// contexts whose every cross-reference leads to one of them, and its help file loads back to
// the very topics that were compiled.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "help_compiler.h"
#include "kalviron/framework/help/help_file.h"
#include "kalviron/framework/streams/t_memory_stream.h"

namespace kalviron {

namespace {

constexpr std::string_view kFileName = "fuzz.txt";

constexpr long kWholeFile = 0;  // "fuzz.txt: error: ...", about the source as a whole
constexpr long kMalformed = -1;

// The line number of "fuzz.txt:LINE: error: ..." or "fuzz.txt:LINE:COLUMN: error: ...",
// kWholeFile or kMalformed.
long LineOf(const std::string& error) {
    const std::string prefix = std::string(kFileName) + ":";
    if (error.compare(0, prefix.size(), prefix) != 0) return kMalformed;
    const char* after = error.c_str() + prefix.size();
    if (std::string_view(after).substr(0, 8) == " error: ") return kWholeFile;
    char* end = nullptr;
    const long line = std::strtol(after, &end, 10);
    if (end == after || line < 1) return kMalformed;
    if (*end == ':' && end[1] >= '1' && end[1] <= '9') {
        const long column = std::strtol(end + 1, &end, 10);
        if (column < 1) return kMalformed;
    }
    if (std::string_view(end).substr(0, 9) != ": error: ") return kMalformed;
    return line;
}

std::vector<std::uint8_t> Stored(const THelpTopic& topic) {
    TMemoryStream out;
    topic.Store(out);
    return {out.Bytes().begin(), out.Bytes().end()};
}

void CheckCompiled(const THelpCompilation& result) {
    std::set<std::uint16_t> contexts;
    std::vector<THelpFileTopic> topics;
    for (const THelpSourceTopic& t : result.Topics) {
        if (t.Topic == nullptr || !contexts.insert(t.Context).second) std::abort();
        topics.emplace_back(t.Context, t.Topic.get());
    }
    for (const THelpSourceTopic& t : result.Topics) {
        for (const THelpCrossRef& ref : t.Topic->CrossRefs()) {
            if (contexts.count(ref.Target) == 0) std::abort();
        }
    }
    TMemoryStream file;
    if (!WriteHelpFile(file, topics)) return;  // a topic too large for the format
    auto* stream =
        new TMemoryStream(std::vector<std::uint8_t>(file.Bytes().begin(), file.Bytes().end()));
    THelpFile help(stream);
    if (stream->Status != stOk) std::abort();
    for (const THelpSourceTopic& t : result.Topics) {
        const std::unique_ptr<THelpTopic> loaded = help.GetTopic(t.Context);
        if (loaded == nullptr || Stored(*loaded) != Stored(*t.Topic)) std::abort();
    }
}

}  // namespace

}  // namespace kalviron

using namespace kalviron;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (RegisterHelpFile(), true);
    (void)registered;
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    const THelpCompilation result = CompileHelpSource(source, kFileName);
    long previous = 1;
    for (const std::string& error : result.Errors) {
        const long line = LineOf(error);
        if (line == kMalformed) std::abort();
        if (line == kWholeFile) continue;
        if (line < previous) std::abort();  // out of line order
        previous = line;
    }
    if (result.Ok()) CheckCompiled(result);
    return 0;
}
