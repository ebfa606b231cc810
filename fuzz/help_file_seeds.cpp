// SPDX-License-Identifier: MIT
// Writes the seed corpus of help_file_fuzz: small good help files of each kind of content, and
// damaged copies of them. Usage: help_file_seeds DIR [KALVIRON.HLP to copy in as well]

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kalviron/base/little_endian.h"
#include "kalviron/framework/help/help_file.h"
#include "kalviron/framework/streams/t_memory_stream.h"

namespace kalviron {

namespace {

using Bytes = std::vector<std::uint8_t>;

// The topics are borrowed through raw pointers, so the caller's objects must outlive the call. The
// bytes are copied out because the stream ends with the function.
Bytes FileOf(const std::vector<std::pair<std::uint16_t, const THelpTopic*>>& topics) {
    TMemoryStream s;
    WriteHelpFile(s, topics);
    return {s.Bytes().begin(), s.Bytes().end()};
}

Bytes Small() {
    THelpTopic only;
    only.AddParagraph("Hello.", 0);
    return FileOf({{0, &only}});
}

// The damaged seeds patch this file at fixed places, so a change to its topics, their number or
// their order must be matched in main.
Bytes Rich() {
    THelpTopic index;
    index.AddParagraph("Index of the help, with a paragraph long enough to wrap at most widths.",
                       0);
    index.AddParagraph("  kept line one\n  kept line two", hpKeepLines | hpJoined);
    index.AddParagraph("See the keys and the bits.", 0);
    // The fields are paragraph, offset in its text, length and target context: {2, 4, 8, 2} marks
    // "the keys" in the third paragraph and leads to context 2.
    index.AddCrossRef({0, 0, 5, 2});
    index.AddCrossRef({1, 2, 4, 5});
    index.AddCrossRef({2, 4, 8, 2});
    index.AddCrossRef({2, 17, 8, 5});
    THelpTopic keys;
    keys.AddParagraph("Keys. Back to the index.", 0);
    keys.AddCrossRef({0, 18, 5, 0});
    THelpTopic bits;
    // At 34 letters the first word fits neither width 1 nor width 17 of the fuzz target.
    bits.AddParagraph("Supercalifragilisticexpialidocious words are cut.", 0);
    bits.AddParagraph("", 0);
    // The same topic stands under two contexts, the second being the highest 16 bits can hold.
    return FileOf({{0, &index}, {2, &keys}, {5, &bits}, {65535, &keys}});
}

// Both bytes must lie inside the buffer, else nothing changes: with 12 bytes, 10 is the last place
// written.
void Put16(Bytes& b, std::size_t at, std::uint16_t v) {
    if (at + 1 >= b.size()) return;
    WriteLittleEndian16(b.data() + at, v);
}

// The folder must exist already, since opening a stream creates none; a failed open makes the
// result false.
bool Write(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

}  // namespace kalviron

using namespace kalviron;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: help_file_seeds DIR [HELPFILE]\n", stderr);
        return 2;
    }
    RegisterHelpFile();
    const std::string dir = argv[1];
    const Bytes rich = Rich();
    std::vector<std::pair<std::string, Bytes>> seeds = {
        {"small", Small()},
        {"rich", rich},
        {"no_topics", FileOf({})},
        {"truncated",
         Bytes(rich.begin(), rich.begin() + static_cast<std::ptrdiff_t>(rich.size() / 2))},
        {"header_only", Bytes(rich.begin(), rich.begin() + 10)},
        {"text", Bytes{'N', 'o', 't', ' ', 'h', 'e', 'l', 'p', '\n'}},
    };
    Bytes version = rich;
    Put16(version, 4, 2);
    seeds.emplace_back("newer_version", version);
    Bytes unsorted = rich;
    // The contexts then run 9, 2, 5, 65535 instead of rising.
    Put16(unsorted, 10, 9);  // the first entry's context above the second's
    seeds.emplace_back("unsorted_index", unsorted);
    Bytes badTopic = rich;
    // The 10 bytes before the index plus four entries of 10 bytes put the first topic at 50; the 4
    // must follow the number of topics in Rich.
    const std::size_t firstTopic = 10 + 4 * 10;
    Put16(badTopic, firstTopic, 24);  // a scroll bar's type number instead of a topic's
    seeds.emplace_back("foreign_topic", badTopic);
    Bytes badRef = rich;
    // A reference ends the file as four 16-bit fields, so its second field starts 6 bytes before
    // the end. This needs a last topic that has a reference.
    Put16(badRef, rich.size() - 6, 0xFFF0);  // the last reference's offset, far past its text
    seeds.emplace_back("bad_reference", badRef);
    if (argc > 2) {
        std::ifstream in(argv[2], std::ios::binary);
        seeds.emplace_back("kalviron_hlp", Bytes(std::istreambuf_iterator<char>(in), {}));
    }
    // The first failure stops the run, and seeds already written stay.
    for (const auto& [name, bytes] : seeds) {
        if (!Write(dir + "/" + name, bytes)) {
            std::fprintf(stderr, "help_file_seeds: cannot write %s/%s\n", dir.c_str(),
                         name.c_str());
            return 1;
        }
    }
    return 0;
}
