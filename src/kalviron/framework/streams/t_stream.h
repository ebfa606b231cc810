// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "kalviron/framework/streams/t_streamable.h"

namespace kalviron {

// Stream status codes (TStream::Status).
inline constexpr int stOk = 0;
inline constexpr int stError = -1;      // access error
inline constexpr int stInitError = -2;  // the stream could not be opened
inline constexpr int stReadError = -3;  // read beyond the end, or a failed read
inline constexpr int stWriteError = -4;
inline constexpr int stGetError = -5;   // Get of an unregistered type
inline constexpr int stPutError = -6;   // Put of an unregistered type
inline constexpr int stDataError = -7;  // a loaded object's data out of range

// TDosStream open modes.
inline constexpr std::uint16_t stCreate = 0x3C00;
inline constexpr std::uint16_t stOpenRead = 0x3D00;
inline constexpr std::uint16_t stOpenWrite = 0x3D01;
inline constexpr std::uint16_t stOpen = 0x3D02;

// A sequence of bytes read and written in order. After the first error, Status stays set, reads
// yield zero bytes (the buffer is zero-filled) and writes do nothing: a loader that reads a
// damaged stream gets zeros, never garbage, and never reads past its buffers.
class TStream {
  public:
    virtual ~TStream() = default;

    virtual void Read(void* buf, std::size_t count) = 0;
    virtual void Write(const void* buf, std::size_t count) = 0;
    virtual std::int64_t GetPos() = 0;
    virtual std::int64_t GetSize() = 0;
    virtual void Seek(std::int64_t pos) = 0;
    virtual void Flush() {}

    void Error(int code, int info = 0);
    void Reset() {
        Status = stOk;
        ErrorInfo = 0;
    }

    // Little-endian fixed-width values.
    std::uint8_t ReadU8();
    std::uint16_t ReadU16();
    std::int16_t ReadI16() { return static_cast<std::int16_t>(ReadU16()); }
    std::uint32_t ReadU32();
    std::int32_t ReadI32() { return static_cast<std::int32_t>(ReadU32()); }
    void WriteU8(std::uint8_t v);
    void WriteU16(std::uint16_t v);
    void WriteI16(std::int16_t v) { WriteU16(static_cast<std::uint16_t>(v)); }
    void WriteU32(std::uint32_t v);
    void WriteI32(std::int32_t v) { WriteU32(static_cast<std::uint32_t>(v)); }

    // A string as one length byte and its characters (at most 255).
    std::string ReadStr();
    void WriteStr(std::string_view s);

    // Writes the object's registered type number (16 bits) and then its Store; a null object is
    // type number 0. An unregistered type sets stPutError.
    void Put(const TStreamable* object);
    // Reads a type number and builds the object with its registered loader. Type 0 gives null;
    // an unknown number or a stream that ends early sets an error status and gives null.
    // An object read by an outermost Get (not by a loader inside it) is then told to Awaken,
    // so the links inside the loaded tree are resolved.
    std::unique_ptr<TStreamable> Get();
    // Get, then the object as a T; null (and stGetError) when it is something else.
    template <class T>
    std::unique_ptr<T> GetAs() {
        std::unique_ptr<TStreamable> object = Get();
        if (!object) return nullptr;
        if (dynamic_cast<T*>(object.get()) == nullptr) {
            Error(stGetError);
            return nullptr;
        }
        return std::unique_ptr<T>(dynamic_cast<T*>(object.release()));
    }

    int Status = stOk;
    int ErrorInfo = 0;
};

}  // namespace kalviron
