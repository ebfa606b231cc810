// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "kalviron/framework/streams/t_stream.h"

namespace kalviron {

// A stream in memory. Built empty or from bytes, it owns a byte vector that grows as it is
// written; built from a span it reads those bytes in place and refuses writes (stWriteError).
// Reading past the end zero-fills and sets stReadError.
class TMemoryStream : public TStream {
  public:
    TMemoryStream() = default;
    explicit TMemoryStream(std::vector<std::uint8_t> bytes);
    // Reads `bytes` without copying them; they must outlive the stream.
    static TMemoryStream ReadOnly(std::span<const std::uint8_t> bytes);

    void Read(void* buf, std::size_t count) override;
    void Write(const void* buf, std::size_t count) override;
    std::int64_t GetPos() override;
    std::int64_t GetSize() override;
    // Within [0, size]; anything else sets stError.
    void Seek(std::int64_t pos) override;

    // The stream's bytes, as written so far.
    std::span<const std::uint8_t> Bytes() const;

  private:
    std::vector<std::uint8_t> buffer_;
    std::span<const std::uint8_t> fixed_;
    bool readOnly_ = false;
    std::size_t pos_ = 0;
};

}  // namespace kalviron
