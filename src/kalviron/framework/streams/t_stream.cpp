// SPDX-License-Identifier: MIT
#include "kalviron/framework/streams/t_stream.h"

#include <algorithm>
#include <array>
#include <typeindex>
#include <typeinfo>

#include "kalviron/base/little_endian.h"
#include "kalviron/framework/streams/t_stream_rec.h"

namespace kalviron {

namespace {

// Objects on a stream nest (a group holds its subviews); a damaged stream must not be able to
// nest them deep enough to exhaust the call stack.
constexpr int kMaxGetDepth = 64;
thread_local int getDepth = 0;

class DepthGuard {
  public:
    DepthGuard() { ++getDepth; }
    ~DepthGuard() { --getDepth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};

}  // namespace

void TStream::Error(int code, int info) {
    // The first error is the one worth reporting; later ones follow from it.
    if (Status != stOk) return;
    Status = code;
    ErrorInfo = info;
}

std::uint8_t TStream::ReadU8() {
    std::uint8_t v = 0;
    Read(&v, 1);
    return v;
}

std::uint16_t TStream::ReadU16() {
    std::array<std::uint8_t, 2> b{};
    Read(b.data(), b.size());
    return ReadLittleEndian16(b.data());
}

std::uint32_t TStream::ReadU32() {
    std::array<std::uint8_t, 4> b{};
    Read(b.data(), b.size());
    return ReadLittleEndian32(b.data());
}

void TStream::WriteU8(std::uint8_t v) {
    Write(&v, 1);
}

void TStream::WriteU16(std::uint16_t v) {
    std::array<std::uint8_t, 2> b{};
    WriteLittleEndian16(b.data(), v);
    Write(b.data(), b.size());
}

void TStream::WriteU32(std::uint32_t v) {
    std::array<std::uint8_t, 4> b{};
    WriteLittleEndian32(b.data(), v);
    Write(b.data(), b.size());
}

std::string TStream::ReadStr() {
    const std::size_t length = ReadU8();
    std::string s(length, '\0');
    if (length > 0) Read(s.data(), length);
    if (Status != stOk) return {};
    return s;
}

void TStream::WriteStr(std::string_view s) {
    // The length is one byte: a longer text is cut to what the form can carry.
    const std::size_t length = std::min<std::size_t>(s.size(), 255);
    WriteU8(static_cast<std::uint8_t>(length));
    if (length > 0) Write(s.data(), length);
}

void TStream::Put(const TStreamable* object) {
    if (Status != stOk) return;
    if (object == nullptr) {
        WriteU16(0);
        return;
    }
    const TStreamRec* rec = FindStreamRec(std::type_index(typeid(*object)));
    if (rec == nullptr) {
        Error(stPutError);
        return;
    }
    WriteU16(rec->ObjType);
    rec->Store(*object, *this);
}

std::unique_ptr<TStreamable> TStream::Get() {
    if (Status != stOk) return nullptr;
    const std::uint16_t objType = ReadU16();
    if (Status != stOk || objType == 0) return nullptr;
    const TStreamRec* rec = FindStreamRec(objType);
    if (rec == nullptr) {
        Error(stGetError, objType);
        return nullptr;
    }
    if (getDepth >= kMaxGetDepth) {
        Error(stDataError, objType);
        return nullptr;
    }
    const bool outermost = getDepth == 0;
    const DepthGuard guard;
    std::unique_ptr<TStreamable> object(rec->Load(*this));
    // An object that met the end of the stream or bad data is half built: drop it.
    if (Status != stOk) return nullptr;
    // Links between views travel as indexes; once the whole tree is loaded, every view of it
    // can find the views it points to.
    if (outermost) object->Awaken();
    return object;
}

}  // namespace kalviron
