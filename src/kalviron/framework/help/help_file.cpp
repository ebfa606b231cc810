// SPDX-License-Identifier: MIT
#include "kalviron/framework/help/help_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "kalviron/framework/streams/t_memory_stream.h"
#include "kalviron/framework/streams/t_stream.h"
#include "kalviron/framework/streams/t_stream_rec.h"

namespace kalviron {

namespace {

// The smallest topic object: its type number and two empty counts.
constexpr std::uint32_t kMinTopicSize = 6;

// Reads the stream object that starts here only when it claims to be `rec`'s type, so a damaged
// file can never make the reader build some other registered object.
template <class T>
std::unique_ptr<T> GetTyped(TStream& s, const TStreamRec& rec) {
    const std::int64_t start = s.GetPos();
    const std::uint16_t type = s.ReadU16();
    if (s.Status != stOk) return nullptr;
    if (type != rec.ObjType) {
        s.Error(stDataError, type);
        return nullptr;
    }
    s.Seek(start);
    return s.GetAs<T>();
}

}  // namespace

THelpFile::THelpFile(TStream* stream) : stream_(stream) {
    if (!stream_) {
        stream_ = std::make_unique<TMemoryStream>();
        stream_->Error(stInitError);
    }
    ReadIndex();
}

THelpFile::~THelpFile() = default;

void THelpFile::ReadIndex() {
    TStream& s = *stream_;
    if (s.Status != stOk) return;
    std::array<char, sizeof kHelpFileMagic> magic{};
    s.Read(magic.data(), magic.size());
    const std::uint16_t version = s.ReadU16();
    if (s.Status != stOk) return;
    if (std::memcmp(magic.data(), kHelpFileMagic, magic.size()) != 0 ||
        version != kHelpFileVersion) {
        s.Error(stDataError);
        return;
    }
    std::unique_ptr<THelpIndex> index = GetTyped<THelpIndex>(s, RHelpIndex);
    if (!index) {
        s.Error(stDataError);  // keeps the first error if the read already set one
        return;
    }
    const std::int64_t indexEnd = s.GetPos();
    const std::int64_t fileSize = s.GetSize();
    for (const THelpIndex::TEntry& entry : index->Entries()) {
        if (!EntryFits(entry, indexEnd, fileSize)) {
            s.Error(stDataError, entry.Context);
            return;
        }
    }
    index_ = std::move(index);
}

bool THelpFile::EntryFits(const THelpIndex::TEntry& entry, std::int64_t indexEnd,
                          std::int64_t fileSize) const {
    return entry.Size >= kMinTopicSize && entry.Size <= kMaxHelpTopicSize &&
           entry.Offset >= indexEnd &&
           static_cast<std::int64_t>(entry.Offset) + entry.Size <= fileSize;
}

std::unique_ptr<THelpTopic> THelpFile::GetTopic(std::uint16_t context) {
    if (!index_ || stream_->Status != stOk) return nullptr;
    const std::optional<THelpIndex::TEntry> entry = index_->Find(context);
    if (!entry) return nullptr;
    std::vector<std::uint8_t> bytes(entry->Size);
    stream_->Seek(entry->Offset);
    stream_->Read(bytes.data(), bytes.size());
    if (stream_->Status != stOk) {
        // The file changed or failed under us; later topics may still be readable.
        stream_->Reset();
        return nullptr;
    }
    TMemoryStream topicStream = TMemoryStream::ReadOnly(bytes);
    std::unique_ptr<THelpTopic> topic = GetTyped<THelpTopic>(topicStream, RHelpTopic);
    if (!topic || topic->Paragraphs().empty()) return nullptr;
    return topic;
}

bool WriteHelpFile(TStream& s, std::span<const THelpFileTopic> topics) {
    RegisterHelpFile();
    std::vector<THelpFileTopic> sorted(topics.begin(), topics.end());
    std::sort(sorted.begin(), sorted.end(),
              [](const THelpFileTopic& a, const THelpFileTopic& b) { return a.first < b.first; });
    if (sorted.size() > kMaxHelpTopics) return false;

    // The topics' stream objects one after the other, so the index can give each its place
    // and size.
    TMemoryStream objects;
    THelpIndex index;
    const std::uint64_t first = HelpTopicsStart(sorted.size());
    for (const THelpFileTopic& t : sorted) {
        if (t.second == nullptr) return false;
        const auto start = static_cast<std::uint64_t>(objects.GetPos());
        objects.Put(t.second);
        const std::uint64_t size = static_cast<std::uint64_t>(objects.GetPos()) - start;
        if (objects.Status != stOk || size > kMaxHelpTopicSize) return false;
        if (first + start + size > kMaxHelpFileSize) return false;  // the offsets would wrap
        const auto offset = static_cast<std::uint32_t>(first + start);
        if (!index.Add({t.first, offset, static_cast<std::uint32_t>(size)})) return false;
    }
    s.Write(kHelpFileMagic, sizeof kHelpFileMagic);
    s.WriteU16(kHelpFileVersion);
    s.Put(&index);
    const std::span<const std::uint8_t> bytes = objects.Bytes();
    s.Write(bytes.data(), bytes.size());
    return s.Status == stOk;
}

void RegisterHelpFile() {
    RegisterStreamTypes({&RHelpTopic, &RHelpIndex});
}

}  // namespace kalviron
