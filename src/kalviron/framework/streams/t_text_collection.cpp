// SPDX-License-Identifier: MIT
#include "kalviron/framework/streams/t_text_collection.h"

#include "kalviron/framework/streams/heap_string.h"

namespace kalviron {

// Keeps each text as a separate heap string in an untyped collection slot: InsertText makes it
// with NewStr, so FreeItem has to release it with the matching DisposeStr.
TTextCollection::~TTextCollection() {
    FreeAll();
}

void TTextCollection::FreeItem(void* item) {
    DisposeStr(static_cast<PString>(item));
}

int TTextCollection::InsertText(std::string_view cp437) {
    return Insert(NewStr(cp437));
}

std::string_view TTextCollection::TextAt(int index) const {
    return StrOf(static_cast<const std::string*>(At(index)));
}

}  // namespace kalviron
