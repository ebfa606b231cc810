// SPDX-License-Identifier: MIT
#include "kalviron/framework/terminal/screen_cell.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "kalviron/base/unicode_text.h"
#include "kalviron/framework/terminal/cp437.h"

namespace kalviron {

namespace {

constexpr char32_t kFirstId = 0x110000;
// Enough for every script's combined letters and emoji sequences many times over; the bound
// keeps a stream of ever new combinations from growing the table without end.
constexpr std::size_t kMostGraphemes = 1 << 16;

// Graphemes of several code points, by number; shared by every screen of the process and never
// emptied, since a cell may hold a number for as long as the program runs.
class GraphemeTable {
  public:
    char32_t Intern(std::string_view utf8) {
        const std::lock_guard lock(mutex_);
        const auto it = numbers_.find(utf8);
        if (it != numbers_.end()) return it->second;
        if (texts_.size() >= kMostGraphemes) return FirstCodePoint(utf8);
        const auto number = static_cast<char32_t>(kFirstId + texts_.size());
        texts_.emplace_back(utf8);
        numbers_.emplace(texts_.back(), number);
        return number;
    }
    std::string Text(char32_t number) {
        const std::lock_guard lock(mutex_);
        const std::size_t i = number - kFirstId;
        return i < texts_.size() ? texts_[i] : std::string("\xEF\xBF\xBD");
    }

  private:
    std::mutex mutex_;
    std::vector<std::string> texts_;
    // Found by a view of the text, without a copy.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    std::unordered_map<std::string, char32_t, Hash, std::equal_to<>> numbers_;
};

GraphemeTable& Graphemes() {
    static GraphemeTable table;
    return table;
}

}  // namespace

char32_t InternGrapheme(std::string_view utf8) {
    const char32_t first = FirstCodePoint(utf8);
    std::string alone;
    AppendUtf8(alone, first);
    if (utf8.size() <= alone.size()) return first;
    return Graphemes().Intern(utf8);
}

void AppendCellText(std::string& out, char32_t ch) {
    if (ch == 0) return;
    if (IsInternedGrapheme(ch)) {
        out += Graphemes().Text(ch);
    } else {
        AppendUtf8(out, ch);
    }
}

char32_t CellBase(char32_t ch) {
    return IsInternedGrapheme(ch) ? FirstCodePoint(Graphemes().Text(ch)) : ch;
}

void MendWideCells(TScreenCell* row, int size, int from, int to) {
    from = std::max(from, 0);
    to = std::min(to, size);
    if (from >= to) return;
    auto blank = [](TScreenCell& cell) { cell = TScreenCell{U' ', cell.Attr}; };
    // The write's own halves whose other half lies outside it.
    if (row[from].IsContinuation()) blank(row[from]);
    if (row[to - 1].IsWide()) blank(row[to - 1]);
    // The halves beside it whose other half it took.
    if (from > 0 && row[from - 1].IsWide()) blank(row[from - 1]);
    if (to < size && row[to].IsContinuation()) blank(row[to]);
}

}  // namespace kalviron
