#pragma once

#include <string_view>

// The hot key of a title such as "~R~ead": the character after the first "~", in upper case;
// 0 when the title has none.
char HotKey(std::string_view title);
