/*
 * Finds the first tilde in a title and returns the character after it, upper-casing ASCII letters
 * only.
 */
#include "framework/hot_key.h"

char HotKey(std::string_view title) {
    const std::size_t at = title.find('~');
    if (at == std::string_view::npos || at + 1 >= title.size()) return 0;
    const char c = title[at + 1];
    // Two tildes in a row mark nothing.
    if (c == '~') return 0;
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    return c;
}
