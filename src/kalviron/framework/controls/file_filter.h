// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kalviron {

// The names a file dialog lists: shell patterns ("*", "?", "[...]") separated by ';'
// ("*.txt;*.md"), blanks around each one ignored. A name matches when it matches any of them; a
// filter with no pattern at all is "*". A leading '.' is matched by a '*' like any other character.
class TFileFilter {
  public:
    explicit TFileFilter(std::string_view patterns = "*");

    bool Matches(std::string_view name) const;
    // The patterns as given, or "*".
    const std::string& Text() const { return text_; }

    // Whether a typed name is meant as a filter: it holds a wildcard.
    static bool IsPattern(std::string_view text);

  private:
    std::string text_;
    std::vector<std::string> patterns_;
};

}  // namespace kalviron
