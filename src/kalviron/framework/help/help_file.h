// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>

#include "kalviron/framework/help/help_index.h"
#include "kalviron/framework/help/help_topic.h"
#include "kalviron/framework/streams/t_object.h"

namespace kalviron {

class TStream;

// The start of every help file (docs/help-format.md), and what a reader accepts.
inline constexpr char kHelpFileMagic[4] = {'K', 'V', 'H', 'F'};
inline constexpr std::uint16_t kHelpFileVersion = 1;
inline constexpr std::uint32_t kHelpHeaderSize = 6;
inline constexpr std::uint32_t kMaxHelpTopicSize = 1u << 20;   // a topic's object
inline constexpr std::size_t kMaxHelpTopics = 0xFFFF;          // the index's count is 16 bits
inline constexpr std::uint64_t kMaxHelpFileSize = 0xFFFFFFFF;  // offsets are 32 bits

// Where the topics of a file of `count` topics begin: after the header and the index object.
inline std::uint64_t HelpTopicsStart(std::size_t count) {
    return kHelpHeaderSize + 2 + std::uint64_t{THelpIndex::StoredSize(count)};
}

// The bytes of a topic's object in a help file, its type number included.
inline std::uint64_t HelpTopicObjectSize(const THelpTopic& topic) {
    return 2 + std::uint64_t{topic.StoredSize()};
}

// A help file open for reading. The index is read when the object is built; a file that is
// missing, cannot be opened or is not a help file leaves the stream's Status not stOk, and then
// no topic is read. Topics are read when asked for; nothing in the file is trusted. The index
// and the topics are stream objects: RegisterHelpFile() must have run first.
class THelpFile : public TObject {
  public:
    explicit THelpFile(TStream* stream);  // takes ownership of the stream (not null)
    ~THelpFile() override;

    // The topic of a help context; nullptr when the file has none for it or it is damaged.
    std::unique_ptr<THelpTopic> GetTopic(std::uint16_t context);

    TStream* Stream() const { return stream_.get(); }
    const THelpIndex* Index() const { return index_.get(); }  // nullptr until read well

  private:
    void ReadIndex();
    bool EntryFits(const THelpIndex::TEntry& entry, std::int64_t indexEnd,
                   std::int64_t fileSize) const;

    std::unique_ptr<TStream> stream_;
    std::unique_ptr<THelpIndex> index_;
};

// Writes a whole help file: the topics with their help contexts, in any order. False when two
// share a context, there are more than the format holds, a topic or the whole file is too large
// for it, or the stream fails.
using THelpFileTopic = std::pair<std::uint16_t, const THelpTopic*>;
bool WriteHelpFile(TStream& s, std::span<const THelpFileTopic> topics);

// Registers the help file's stream types (40 topic, 41 index); calling it again does nothing.
void RegisterHelpFile();

}  // namespace kalviron
