// SPDX-License-Identifier: MIT
#include "kalviron/framework/editor/text_buffer.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace kalviron {

namespace {

// Stores text as a vector of small line records that refer either to a range of the unchanged
// original_ or to a string slot in changed_. Split builds the records, Line reads through them,
// and Changeable moves a line into its own slot before the first edit. Insert and Erase edit the
// strings, then add or remove records, and recycle slots through freeChanged_. There is at least
// one line at any time, which End relies on.
constexpr std::string_view kLf = "\n";
constexpr std::string_view kCrLf = "\r\n";

// Columns a line takes at most: each byte one, a tab eight.
std::size_t ColumnsBound(std::string_view line) {
    // For "a\tb" this gives 3 + 7 = 10, while the line really takes 9 columns; it may be too high
    // but not too low.
    return line.size() + 7 * static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t'));
}

}  // namespace

TTextBuffer::TTextBuffer() : lines_(1) {}

TTextBuffer::TTextBuffer(std::string bytes) : original_(std::move(bytes)) {
    // Must run on original_ after the move, as the records hold offsets into it.
    lines_ = Split(original_, true);
    crLfText_ = lines_.size() > 1 && lines_.front().CrLf;
    for (std::size_t i = 0; i < lines_.size(); ++i) Widen(Line(i));
}

// "a\r\nb\n" gives "a" with CR LF, "b" with LF and an empty last line. A CR without an LF after it
// stays part of the line's text.
std::vector<TTextBuffer::TLine> TTextBuffer::Split(std::string_view text, bool original) {
    std::vector<TLine> lines;
    lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    const char* p = text.data();
    const char* end = p + text.size();
    while (true) {
        const auto* nl =
            static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        const bool crLf = nl != nullptr && nl > p && nl[-1] == '\r';
        const char* lineEnd = nl == nullptr ? end : crLf ? nl - 1 : nl;
        if (original) {
            lines.push_back({static_cast<std::uint64_t>(p - text.data()),
                             static_cast<std::uint32_t>(lineEnd - p), false, crLf});
        } else {
            lines.push_back(ChangedLine(std::string(p, lineEnd), crLf));
        }
        if (nl == nullptr) return lines;
        p = nl + 1;
    }
}

// May grow changed_ and so move its strings: references and views into changed_ taken before this
// call must not be used after it.
TTextBuffer::TLine TTextBuffer::ChangedLine(std::string text, bool crLf) {
    std::size_t slot = changed_.size();
    if (freeChanged_.empty()) {
        changed_.push_back(std::move(text));
    } else {
        slot = freeChanged_.back();
        freeChanged_.pop_back();
        changed_[slot] = std::move(text);
    }
    return {slot, 0, true, crLf};
}

std::string& TTextBuffer::Changeable(std::size_t line) {
    TLine& l = lines_[line];
    if (!l.Changed) l = ChangedLine(std::string(Line(line)), l.CrLf);
    return changed_[l.Start];
}

void TTextBuffer::Release(std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
        if (!lines_[i].Changed) continue;
        // Swapping with a fresh string gives the memory back, which clear() need not do. The
        // records still name the slot, so the caller has to drop them.
        std::string().swap(changed_[lines_[i].Start]);
        freeChanged_.push_back(lines_[i].Start);
    }
}

std::string_view TTextBuffer::Line(std::size_t line) const {
    const TLine& l = lines_[line];
    if (l.Changed) return changed_[l.Start];
    return std::string_view(original_).substr(l.Start, l.Size);
}

void TTextBuffer::Widen(std::string_view line) {
    // The bound only grows; erasing the widest line leaves it as it was.
    widthBound_ = std::max(widthBound_, ColumnsBound(line));
}

std::string TTextBuffer::Bytes() const {
    std::size_t size = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i) size += Line(i).size() + 2;
    std::string out;
    out.reserve(size);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        out += Line(i);
        out += LineEndAfter(i);
    }
    return out;
}

std::string_view TTextBuffer::LineEndAfter(std::size_t line) const {
    if (line + 1 >= lines_.size()) return {};
    return lines_[line].CrLf ? kCrLf : kLf;
}

std::string_view TTextBuffer::NewLineEnd() const {
    return crLfText_ ? kCrLf : kLf;
}

TTextPos TTextBuffer::Clamp(TTextPos at) const {
    if (at.Line >= lines_.size()) return End();
    at.Byte = std::min(at.Byte, Line(at.Line).size());
    return at;
}

TTextPos TTextBuffer::PositionAfter(TTextPos at, std::string_view text) {
    const std::size_t lastBreak = text.rfind('\n');
    if (lastBreak == std::string_view::npos) return {at.Line, at.Byte + text.size()};
    const auto breaks = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    return {at.Line + breaks, text.size() - lastBreak - 1};
}

TTextPos TTextBuffer::Insert(TTextPos at, std::string_view text) {
    at = Clamp(at);
    if (text.find('\n') == std::string_view::npos) {
        std::string& line = Changeable(at.Line);
        line.insert(at.Byte, text);
        Widen(line);
        return {at.Line, at.Byte + text.size()};
    }
    // Split comes before any reference into changed_ is taken, because it adds slots; Changeable
    // may add one too, so last is fetched after first.
    std::vector<TLine> added = Split(text, false);
    std::string& first = Changeable(at.Line);
    // The line's rest goes after the inserted text, with the line's own break.
    std::string& last = changed_[added.back().Start];
    // Inserting "X\nY" at byte 2 of "abcd" makes last "Ycd" and first "abX". The tail has to be
    // copied before first is cut, and the old break handed on before it is overwritten.
    last.append(first, at.Byte);
    added.back().CrLf = lines_[at.Line].CrLf;
    first.resize(at.Byte);
    first += changed_[added.front().Start];
    lines_[at.Line].CrLf = added.front().CrLf;
    Widen(first);
    for (std::size_t i = 1; i < added.size(); ++i) Widen(changed_[added[i].Start]);
    // The first piece went into the line itself.
    std::string().swap(changed_[added.front().Start]);
    freeChanged_.push_back(added.front().Start);
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at.Line) + 1, added.begin() + 1,
                  added.end());
    return PositionAfter(at, text);
}

std::string TTextBuffer::Text(TTextPos from, TTextPos to) const {
    from = Clamp(from);
    to = Clamp(to);
    if (to < from) std::swap(from, to);
    if (from.Line == to.Line) {
        return std::string(Line(from.Line).substr(from.Byte, to.Byte - from.Byte));
    }
    std::string out(Line(from.Line).substr(from.Byte));
    out += LineEndAfter(from.Line);
    for (std::size_t i = from.Line + 1; i < to.Line; ++i) {
        out += Line(i);
        out += LineEndAfter(i);
    }
    out += Line(to.Line).substr(0, to.Byte);
    return out;
}

std::string TTextBuffer::Erase(TTextPos from, TTextPos to) {
    from = Clamp(from);
    to = Clamp(to);
    if (to < from) std::swap(from, to);
    std::string removed = Text(from, to);
    // Leaves early so that an empty range does not give the line a string of its own.
    if (from == to) return removed;
    if (from.Line == to.Line) {
        Changeable(from.Line).erase(from.Byte, to.Byte - from.Byte);
        return removed;
    }
    // A copy, not a view, since Changeable below may move the strings in changed_.
    const std::string rest(Line(to.Line).substr(to.Byte));
    std::string& first = Changeable(from.Line);
    first.resize(from.Byte);
    first += rest;
    // The joined line ends as the last line of the range did, whose break was not removed.
    lines_[from.Line].CrLf = lines_[to.Line].CrLf;
    Widen(first);
    // Has to come before the erase, as it finds the slots through the records.
    Release(from.Line + 1, to.Line + 1);
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(from.Line) + 1,
                 lines_.begin() + static_cast<std::ptrdiff_t>(to.Line) + 1);
    return removed;
}

}  // namespace kalviron
