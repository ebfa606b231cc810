// SPDX-License-Identifier: MIT
#include "kalviron/framework/controls/file_filter.h"

#include <fnmatch.h>

#include <algorithm>

#include "kalviron/base/trim_blanks.h"

namespace kalviron {

// Splits a ';' list into patterns once, then tests names against each of them with fnmatch. There
// is at least one pattern after construction, so Matches needs no empty case.
TFileFilter::TFileFilter(std::string_view patterns) {
    std::string_view rest = patterns;
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find(';'), rest.size());
        const std::string_view pattern = TrimBlanks(rest.substr(0, end));
        if (!pattern.empty()) patterns_.emplace_back(pattern);
        // Skips the ';' too; the clamp covers the last pattern, which has none after it.
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    if (patterns_.empty()) {
        patterns_.emplace_back("*");
        text_ = "*";
    } else {
        // Only the outer blanks go: " *.c; ;*.h " is kept as "*.c; ;*.h" although just two
        // patterns are stored.
        text_ = TrimBlanks(patterns);
    }
}

bool TFileFilter::Matches(std::string_view name) const {
    // fnmatch needs a terminated string, which a string_view does not promise.
    const std::string n(name);
    return std::any_of(patterns_.begin(), patterns_.end(), [&](const std::string& p) {
        return ::fnmatch(p.c_str(), n.c_str(), 0) == 0;
    });
}

bool TFileFilter::IsPattern(std::string_view text) {
    return text.find_first_of("*?[") != std::string_view::npos;
}

}  // namespace kalviron
