// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kalviron/framework/help/help_file.h"
#include "kalviron/framework/streams/t_dos_stream.h"
#include "kalviron/framework/streams/t_memory_stream.h"
#include "kalviron/framework/streams/t_stream_rec.h"
#include "support/temp_folder.h"

namespace kalviron {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Offsets in a file of the writer's layout (docs/help-format.md).
constexpr std::size_t kIndexType = 6;
constexpr std::size_t kIndexCount = 8;
// Each entry takes 10 bytes: the context (2) at +0, the topic's offset (4) at +2 and its size (4)
// at +6.
constexpr std::size_t kFirstEntry = 10;

// Stores the low byte first, so 0x1234 becomes 34 12. Nothing checks the range: both bytes must
// already exist in `b`.
void PutU16(Bytes& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void PutU32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}
// Goes from the highest byte down, shifting what it has by 8 each time, and so undoes PutU32.
std::uint32_t GetU32(const Bytes& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}
std::size_t EntryAt(std::size_t i) {
    return kFirstEntry + 10 * i;
}
// `i` is the place in the index, not a context. In GoodFile() places 0, 1 and 2 hold contexts 0, 3
// and 7.
std::size_t TopicOffset(const Bytes& b, std::size_t i) {
    return GetU32(b, EntryAt(i) + 2);
}

// All paragraphs get the same flags. The caller owns the topic and must keep it until the file is
// written, as THelpFileTopic is given only a plain pointer.
std::unique_ptr<THelpTopic> MakeTopic(std::vector<std::string> texts, std::uint8_t flags = 0) {
    auto topic = std::make_unique<THelpTopic>();
    for (const std::string& text : texts) topic->AddParagraph(text, flags);
    return topic;
}

// Three topics: 0 with a cross-reference to 7, 3, 7.
Bytes GoodFile() {
    RegisterHelpFile();
    auto index = MakeTopic({"Welcome to the help.", "See the keys."});
    // Paragraph 1, offset 8, length 4, target 7: the word "keys" in "See the keys." leads to topic
    // 7.
    index->AddCrossRef({1, 8, 4, 7});
    const auto three = MakeTopic({"  kept\n  lines"}, hpKeepLines);
    const auto keys = MakeTopic({"Tab moves on."});
    // Given as 7, 0, 3 on purpose: the tests expect the index in ascending order, so the writer
    // has to sort.
    const std::vector<THelpFileTopic> topics = {
        {7, keys.get()}, {0, index.get()}, {3, three.get()}};
    TMemoryStream s;
    EXPECT_TRUE(WriteHelpFile(s, topics));
    // The result is copied out because the stream ends with this function.
    const auto bytes = s.Bytes();
    return Bytes(bytes.begin(), bytes.end());
}

// The help file and the status its stream has after the index was read.
struct Opened {
    // The status is a copy taken right after opening, so later topic reads through `file` cannot
    // change what a test compares.
    std::unique_ptr<THelpFile> file;
    int status = stOk;
};
// The help file takes over the stream, and nothing here deletes it. The status is read through the
// plain pointer while `o.file` is still alive.
Opened Open(const Bytes& bytes) {
    auto* stream = new TMemoryStream(bytes);
    Opened o;
    o.file = std::make_unique<THelpFile>(stream);
    o.status = stream->Status;
    return o;
}

TEST(HelpFileTest, ReadsTheIndexAndEachTopicOnDemand) {
    Opened o = Open(GoodFile());
    ASSERT_EQ(o.status, stOk);
    ASSERT_NE(o.file->Index(), nullptr);
    const auto& entries = o.file->Index()->Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].Context, 0);
    EXPECT_EQ(entries[1].Context, 3);
    EXPECT_EQ(entries[2].Context, 7);

    const auto index = o.file->GetTopic(0);
    ASSERT_NE(index, nullptr);
    ASSERT_EQ(index->Paragraphs().size(), 2u);
    EXPECT_EQ(index->Paragraphs()[1].Text, "See the keys.");
    EXPECT_EQ(index->CrossRefs(), (std::vector<THelpCrossRef>{{1, 8, 4, 7}}));
    const auto three = o.file->GetTopic(3);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->Paragraphs()[0].Text, "  kept\n  lines");
    EXPECT_EQ(three->Paragraphs()[0].Flags, hpKeepLines);
    // Asked for twice, in any order.
    EXPECT_EQ(o.file->GetTopic(7)->Paragraphs()[0].Text, "Tab moves on.");
    EXPECT_EQ(o.file->GetTopic(0)->Paragraphs()[0].Text, "Welcome to the help.");
    // Context 1 falls between two entries and 65535 lies above the last; neither may give a
    // neighbouring topic.
    EXPECT_EQ(o.file->GetTopic(1), nullptr);
    EXPECT_EQ(o.file->GetTopic(65535), nullptr);
}

TEST(HelpFileTest, OpensAFileOnDiskAndReportsAMissingOne) {
    TempFolder dir;
    const Bytes bytes = GoodFile();
    WriteFile(dir / "GOOD.HLP", std::string(bytes.begin(), bytes.end()));
    {
        auto* stream = new TDosStream(dir / "GOOD.HLP", stOpenRead);
        THelpFile file(stream);
        EXPECT_EQ(stream->Status, stOk);
        EXPECT_NE(file.GetTopic(3), nullptr);
    }
    {
        // A stream that failed to open is still handed over: the help file must accept it and
        // answer with no index and no topics.
        auto* stream = new TDosStream(dir / "MISSING.HLP", stOpenRead);
        THelpFile file(stream);
        EXPECT_NE(stream->Status, stOk);
        EXPECT_EQ(file.Index(), nullptr);
        EXPECT_EQ(file.GetTopic(0), nullptr);
    }
    {
        WriteFile(dir / "EMPTY.HLP", "");
        auto* stream = new TDosStream(dir / "EMPTY.HLP", stOpenRead);
        THelpFile file(stream);
        EXPECT_NE(stream->Status, stOk);
        EXPECT_EQ(file.GetTopic(0), nullptr);
    }
}

// Most cuts past the index leave it whole, yet opening must fail even when only the last byte is
// gone. So the extents the index gives have to be checked against the file's size on opening, not
// when a topic is asked for.
TEST(HelpFileTest, EveryTruncationIsNotAHelpFile) {
    const Bytes good = GoodFile();
    for (std::size_t n = 0; n < good.size(); ++n) {
        Opened o = Open(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)));
        EXPECT_NE(o.status, stOk) << "cut at " << n;
        EXPECT_EQ(o.file->GetTopic(0), nullptr) << "cut at " << n;
    }
}

// `make` is a function so that the bytes are built while the test runs, not during static
// initialisation. `name` becomes part of the test's name, so it must be unique and hold only
// letters, digits and underscores.
struct ForeignCase {
    const char* name;
    std::function<Bytes()> make;
};

// Starts from a fresh good file each time, so the patch is the one thing that can make it foreign.
Bytes Patched(const std::function<void(Bytes&)>& patch) {
    Bytes b = GoodFile();
    patch(b);
    return b;
}

// The index patches work on contexts 0, 3, 7: a 9 in the middle gives 0, 9, 7 and a 0 gives 0, 0,
// 7. Three entries fill bytes 10 to 39, so a topic at 12 would lie inside them. The offset
// 0xFFFFFFF0 is 16 short of 2^32 and the topic is longer than that, so offset plus size would wrap
// to a small number in 32 bits and seem to fit.
const ForeignCase kForeign[] = {
    {"Text",
     [] {
         const std::string t = "This is not a help file.\n";
         return Bytes(t.begin(), t.end());
     }},
    {"RegisterFile",
     [] {
         Bytes b(31, 0);
         // Three control bytes and eight letters make the 11 bytes copied, without the terminating
         // NUL; the other 20 stay zero.
         const char sig[] = "\x0A\x1B\x1BKALVIRON";
         std::memcpy(b.data(), sig, 11);
         return b;
     }},
    {"WrongMagic", [] { return Patched([](Bytes& b) { b[0] = 'X'; }); }},
    {"NewerVersion", [] { return Patched([](Bytes& b) { PutU16(b, 4, 2); }); }},
    {"IndexOfAnotherType", [] { return Patched([](Bytes& b) { PutU16(b, kIndexType, 40); }); }},
    {"IndexCountBeyondTheFile",
     [] { return Patched([](Bytes& b) { PutU16(b, kIndexCount, 60000); }); }},
    {"ContextsOutOfOrder", [] { return Patched([](Bytes& b) { PutU16(b, EntryAt(1), 9); }); }},
    {"ContextTwice", [] { return Patched([](Bytes& b) { PutU16(b, EntryAt(1), 0); }); }},
    {"TopicInsideTheIndex",
     [] { return Patched([](Bytes& b) { PutU32(b, EntryAt(0) + 2, 12); }); }},
    {"TopicPastTheEnd",
     [] { return Patched([](Bytes& b) { PutU32(b, EntryAt(2) + 2, 0xFFFFFFF0u); }); }},
    {"TopicTooSmall", [] { return Patched([](Bytes& b) { PutU32(b, EntryAt(0) + 6, 5); }); }},
    {"TopicTooLarge",
     [] { return Patched([](Bytes& b) { PutU32(b, EntryAt(0) + 6, 0x7FFFFFFFu); }); }},
};

class HelpFileForeignTest : public ::testing::TestWithParam<ForeignCase> {};

TEST_P(HelpFileForeignTest, IsNotAHelpFile) {
    Opened o = Open(GetParam().make());
    EXPECT_NE(o.status, stOk);
    EXPECT_EQ(o.file->Index(), nullptr);
    // These are the contexts the good file does hold, so a null here comes from the refusal and
    // not from asking for an absent topic.
    for (const std::uint16_t context : {std::uint16_t{0}, std::uint16_t{3}, std::uint16_t{7}})
        EXPECT_EQ(o.file->GetTopic(context), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Files, HelpFileForeignTest, ::testing::ValuesIn(kForeign),
                         [](const auto& param) { return std::string(param.param.name); });

// The index stays intact, so opening succeeds and the damage shows only when topic 3 is read. It
// is read first, so that topics 0 and 7 also prove that a failed read does not spoil the stream
// for later ones.
TEST(HelpFileTest, ADamagedTopicIsNoHelpWhileTheOthersStillServe) {
    struct Case {
        const char* name;
        std::function<void(Bytes&, std::size_t topic)> patch;
    };
    // From the topic's start `t`: the type at +0, the paragraph count at +2, the first paragraph's
    // flags at +4 and its text length at +5.
    const Case cases[] = {
        {"another type", [](Bytes& b, std::size_t t) { PutU16(b, t, 10); }},
        {"unregistered type", [](Bytes& b, std::size_t t) { PutU16(b, t, 999); }},
        {"too many paragraphs", [](Bytes& b, std::size_t t) { PutU16(b, t + 2, 4097); }},
        {"text beyond the topic", [](Bytes& b, std::size_t t) { PutU16(b, t + 5, 0xFFFF); }},
        {"no paragraphs", [](Bytes& b, std::size_t t) { PutU16(b, t + 2, 0); }},
    };
    for (const Case& c : cases) {
        Bytes b = GoodFile();
        c.patch(b, TopicOffset(b, 1));  // context 3
        Opened o = Open(b);
        ASSERT_EQ(o.status, stOk) << c.name;
        EXPECT_EQ(o.file->GetTopic(3), nullptr) << c.name;
        EXPECT_NE(o.file->GetTopic(0), nullptr) << c.name;
        EXPECT_NE(o.file->GetTopic(7), nullptr) << c.name;
    }
}

TEST(HelpFileTest, ABadCrossReferenceIsLeftOutOfItsTopic) {
    Bytes b = GoodFile();
    // Topic 0: type, count, "Welcome to the help." (1 + 2 + 20), "See the keys." (1 + 2 + 13),
    // the reference count, then the reference: paragraph, offset, length, target.
    const std::size_t ref = TopicOffset(b, 0) + 4 + 23 + 16 + 2;
    PutU16(b, ref + 2, 10);  // offset 10 + length 4 runs past the 13 characters
    Opened o = Open(b);
    ASSERT_EQ(o.status, stOk);
    const auto topic = o.file->GetTopic(0);
    ASSERT_NE(topic, nullptr);
    EXPECT_EQ(topic->Paragraphs().size(), 2u);
    // Only the reference goes; both paragraphs stay readable.
    EXPECT_EQ(topic->NumCrossRefs(), 0);
}

TEST(HelpFileTest, AFileWithoutTopicsIsAHelpFileWithNoHelp) {
    TMemoryStream s;
    // An index of no entries is valid, so the status stays stOk and just the lookup comes back
    // empty.
    ASSERT_TRUE(WriteHelpFile(s, {}));
    const auto bytes = s.Bytes();
    Opened o = Open(Bytes(bytes.begin(), bytes.end()));
    EXPECT_EQ(o.status, stOk);
    EXPECT_EQ(o.file->GetTopic(0), nullptr);
}

TEST(HelpFileTest, TheWriterRefusesAContextTwice) {
    const auto a = MakeTopic({"a"});
    const auto b = MakeTopic({"b"});
    // Each topic is fine by itself; the shared context 4 alone makes the writer refuse.
    const std::vector<THelpFileTopic> topics = {{4, a.get()}, {4, b.get()}};
    TMemoryStream s;
    EXPECT_FALSE(WriteHelpFile(s, topics));
}

TEST(HelpFileTest, RegisteringTwiceIsHarmless) {
    RegisterHelpFile();
    RegisterHelpFile();
    // 40 is registered and still not the index's type, which is what the IndexOfAnotherType case
    // relies on.
    EXPECT_TRUE(IsRegistered(40));
    EXPECT_TRUE(IsRegistered(41));
}

}  // namespace

}  // namespace kalviron
