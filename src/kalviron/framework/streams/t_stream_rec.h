// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <initializer_list>
#include <typeindex>
#include <typeinfo>

#include "kalviron/framework/streams/t_streamable.h"

namespace kalviron {

class TStream;

// How one stream type is written and built again: its type number on the stream, the C++ type
// it stands for (so Put finds the record from typeid(*object)), its loader and its writer.
struct TStreamRec {
    std::uint16_t ObjType;
    std::type_index VmtLink;
    TStreamable* (*Load)(TStream&);  // a new object built from the stream
    void (*Store)(const TStreamable&, TStream&);
};

namespace stream_rec_detail {
template <class T>
TStreamable* LoadObject(TStream& s) {
    return new T(s);
}
template <class T>
void StoreObject(const TStreamable& object, TStream& s) {
    static_cast<const T&>(object).Store(s);
}
}  // namespace stream_rec_detail

// The record of T under `objType`: T's constructor from a TStream& loads it, its Store writes it.
//   const TStreamRec RButton = MakeStreamRec<TButton>(10);
template <class T>
TStreamRec MakeStreamRec(std::uint16_t objType) {
    return TStreamRec{objType, std::type_index(typeid(T)), &stream_rec_detail::LoadObject<T>,
                      &stream_rec_detail::StoreObject<T>};
}

// Adds a record to the registry for the life of the program. Type number 0, a number that is
// already registered, or a C++ type registered under a second number end the program with a
// run-time error on stderr.
void RegisterType(const TStreamRec& rec);
// Registers, in order, those of `records` the registry does not hold yet: a library's stream
// types, so that its start-up may run again. A record registered before is left as it is; a
// number that some other type holds ends the program as RegisterType does.
void RegisterStreamTypes(std::initializer_list<const TStreamRec*> records);
// The registered record of a type number or of a C++ type; nullptr when there is none.
const TStreamRec* FindStreamRec(std::uint16_t objType);
const TStreamRec* FindStreamRec(const std::type_index& type);
bool IsRegistered(std::uint16_t objType);

}  // namespace kalviron
