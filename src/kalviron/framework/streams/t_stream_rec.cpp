// SPDX-License-Identifier: MIT
#include "kalviron/framework/streams/t_stream_rec.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <unordered_map>

namespace kalviron {

namespace {

// Every registered record, by number and by type. A map keeps the records where they are, so
// the pointers FindStreamRec hands out stay valid while more types are registered.
struct StreamRegistry {
    std::map<std::uint16_t, TStreamRec> byNumber;
    // Points into byNumber, so a record must not be erased there while its type is listed here.
    std::unordered_map<std::type_index, const TStreamRec*> byType;
};

StreamRegistry& Registry() {
    // Built on first use, so registering from another file's static initializer works in any
    // order.
    static StreamRegistry registry;
    return registry;
}

[[noreturn]] void RunTimeError(const std::string& message) {
    std::fprintf(stderr, "Run-time error: %s\n", message.c_str());
    // _Exit runs no exit handlers or static destructors and need not flush, so the message goes
    // out first.
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

}  // namespace

// All checks come before the two inserts, so both maps hold the same records.
void RegisterType(const TStreamRec& rec) {
    const std::string number = std::to_string(rec.ObjType);
    if (rec.ObjType == 0) RunTimeError("stream type 0 is not allowed");
    if (rec.Load == nullptr || rec.Store == nullptr) {
        RunTimeError("stream type " + number + " has no loader or no writer");
    }
    StreamRegistry& registry = Registry();
    if (registry.byNumber.contains(rec.ObjType)) {
        RunTimeError("stream type " + number + " registered twice");
    }
    // TStream::Put finds the number by class, so a class may have only one.
    if (const auto it = registry.byType.find(rec.VmtLink); it != registry.byType.end()) {
        RunTimeError("stream type " + number + ": its class is already stream type " +
                     std::to_string(it->second->ObjType));
    }
    // The map keeps a copy, and byType points to that copy, so the caller's record need not
    // outlive the call.
    const auto stored = registry.byNumber.emplace(rec.ObjType, rec).first;
    registry.byType.emplace(rec.VmtLink, &stored->second);
}

void RegisterStreamTypes(std::initializer_list<const TStreamRec*> records) {
    for (const TStreamRec* rec : records) {
        const TStreamRec* present = FindStreamRec(rec->ObjType);
        // Listing the same number and class again is harmless. The same number with another class
        // goes on to RegisterType, which ends the program.
        if (present != nullptr && present->VmtLink == rec->VmtLink) continue;  // done before
        RegisterType(*rec);
    }
}

const TStreamRec* FindStreamRec(std::uint16_t objType) {
    const StreamRegistry& registry = Registry();
    const auto it = registry.byNumber.find(objType);
    return it == registry.byNumber.end() ? nullptr : &it->second;
}

// Matches the exact class: an object of a derived class is not found through its base's record.
const TStreamRec* FindStreamRec(const std::type_index& type) {
    const StreamRegistry& registry = Registry();
    const auto it = registry.byType.find(type);
    return it == registry.byType.end() ? nullptr : it->second;
}

bool IsRegistered(std::uint16_t objType) {
    return FindStreamRec(objType) != nullptr;
}

}  // namespace kalviron
