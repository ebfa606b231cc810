// SPDX-License-Identifier: MIT
#include "platform/allocation_counter.h"

#include <cstdlib>
#include <new>

// This test program's operator new counts, while asked to, and otherwise is malloc.
namespace {
// Replaces the global operator new and delete of the whole program, so that a live
// CountAllocations can count what any code allocates. The object just resets and switches these
// two globals, so two of them must not overlap, and Count still holds after counting stops.
bool counting = false;
std::size_t allocations = 0;

void* Allocate(std::size_t size) {
    if (counting) ++allocations;
    // A size of 0 still has to give a pointer of its own, hence 1 byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

kalviron::CountAllocations::CountAllocations() {
    allocations = 0;
    counting = true;
}
kalviron::CountAllocations::~CountAllocations() {
    counting = false;
}
std::size_t kalviron::CountAllocations::Count() const {
    return allocations;
}
