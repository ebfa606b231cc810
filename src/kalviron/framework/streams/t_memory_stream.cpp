// SPDX-License-Identifier: MIT
#include "kalviron/framework/streams/t_memory_stream.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace kalviron {

// Serves reads and writes from memory at one position, pos_, which both advance and Seek sets.
// Bytes() picks the borrowed span or the owned vector, so Read and GetSize work alike on either.
// Write changes the vector alone.
TMemoryStream::TMemoryStream(std::vector<std::uint8_t> bytes) : buffer_(std::move(bytes)) {}

TMemoryStream TMemoryStream::ReadOnly(std::span<const std::uint8_t> bytes) {
    TMemoryStream s;
    s.fixed_ = bytes;
    s.readOnly_ = true;
    return s;
}

std::span<const std::uint8_t> TMemoryStream::Bytes() const {
    return readOnly_ ? fixed_ : std::span<const std::uint8_t>(buffer_);
}

void TMemoryStream::Read(void* buf, std::size_t count) {
    if (count == 0) return;
    const std::span<const std::uint8_t> bytes = Bytes();
    const std::size_t available = pos_ < bytes.size() ? bytes.size() - pos_ : 0;
    // All or nothing: with 3 bytes left, a read of 4 zeroes all 4 and leaves pos_ where it was.
    if (Status != stOk || count > available) {
        std::memset(buf, 0, count);
        Error(stReadError);
        return;
    }
    std::memcpy(buf, bytes.data() + pos_, count);
    pos_ += count;
}

void TMemoryStream::Write(const void* buf, std::size_t count) {
    if (Status != stOk || count == 0) return;
    if (readOnly_) {
        Error(stWriteError);
        return;
    }
    // Over what is there, then appended (Seek keeps pos_ within the bytes).
    const auto* bytes = static_cast<const std::uint8_t*>(buf);
    // With 10 bytes and pos_ at 8, writing 5 replaces 2 and appends 3, leaving size and pos_ at
    // 13.
    const std::size_t over = std::min(count, buffer_.size() - pos_);
    if (over > 0) std::memcpy(buffer_.data() + pos_, bytes, over);
    buffer_.insert(buffer_.end(), bytes + over, bytes + count);
    pos_ += count;
}

std::int64_t TMemoryStream::GetPos() {
    return static_cast<std::int64_t>(pos_);
}

std::int64_t TMemoryStream::GetSize() {
    return static_cast<std::int64_t>(Bytes().size());
}

void TMemoryStream::Seek(std::int64_t pos) {
    if (Status != stOk) return;
    // The size itself is allowed: that is where Write appends.
    if (pos < 0 || pos > GetSize()) {
        Error(stError);
        return;
    }
    pos_ = static_cast<std::size_t>(pos);
}

}  // namespace kalviron
