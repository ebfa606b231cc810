/*
 * Empty text becomes null, which DisposeStr accepts, as delete ignores null.
 */
#include "kalviron/framework/streams/heap_string.h"

PString NewStr(std::string_view text) {
    if (text.empty()) return nullptr;
    return new std::string(text);
}

void DisposeStr(PString text) {
    delete text;
}
