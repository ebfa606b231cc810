// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "kalviron/framework/streams/t_stream.h"

namespace kalviron {

// A stream on a regular file. Modes: stCreate (create or truncate, read and write), stOpenRead,
// stOpenWrite, stOpen (read and write). A file that cannot be opened, or a name that is not a
// regular file (a directory, a device, a pipe), leaves Status at stInitError; opening never
// waits on such a name. A failed read sets stReadError, a failed write stWriteError.
class TDosStream : public TStream {
  public:
    TDosStream(const std::string& name, std::uint16_t mode);
    ~TDosStream() override;
    TDosStream(const TDosStream&) = delete;
    TDosStream& operator=(const TDosStream&) = delete;

    void Read(void* buf, std::size_t count) override;
    void Write(const void* buf, std::size_t count) override;
    std::int64_t GetPos() override;   // -1 without an open file
    std::int64_t GetSize() override;  // -1 without an open file
    void Seek(std::int64_t pos) override;

    bool IsOpen() const { return handle_ >= 0; }

  private:
    int handle_ = -1;
};

}  // namespace kalviron
