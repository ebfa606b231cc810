// SPDX-License-Identifier: MIT
#include "kalviron/framework/editor/text_buffer.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

namespace kalviron {

namespace {

constexpr std::string_view kLf = "\n";
constexpr std::string_view kCrLf = "\r\n";

// Columns a line takes at most: each byte one, a tab eight.
std::size_t ColumnsBound(const std::string& line) {
    return line.size() + 7 * static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t'));
}

}  // namespace

TTextBuffer::TTextBuffer() : lines_(1) {}

TTextBuffer::TTextBuffer(std::string_view bytes) : lines_(Split(bytes)) {
    crLfText_ = lines_.size() > 1 && lines_.front().CrLf;
    for (const TLine& line : lines_) Widen(line.Text);
}

std::vector<TTextBuffer::TLine> TTextBuffer::Split(std::string_view text) {
    std::vector<TLine> lines;
    const char* p = text.data();
    const char* end = p + text.size();
    while (true) {
        const auto* nl =
            static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        if (nl == nullptr) {
            lines.push_back({std::string(p, end), false});
            return lines;
        }
        const bool crLf = nl > p && nl[-1] == '\r';
        lines.push_back({std::string(p, crLf ? nl - 1 : nl), crLf});
        p = nl + 1;
    }
}

void TTextBuffer::Widen(const std::string& line) {
    widthBound_ = std::max(widthBound_, ColumnsBound(line));
}

std::string TTextBuffer::Bytes() const {
    std::size_t size = 0;
    for (const TLine& line : lines_) size += line.Text.size() + 2;
    std::string out;
    out.reserve(size);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        out += lines_[i].Text;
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
    at.Byte = std::min(at.Byte, lines_[at.Line].Text.size());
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
    TLine& first = lines_[at.Line];
    if (text.find('\n') == std::string_view::npos) {
        first.Text.insert(at.Byte, text);
        Widen(first.Text);
        return {at.Line, at.Byte + text.size()};
    }
    std::vector<TLine> added = Split(text);
    // The line's rest goes after the inserted text, with the line's own break.
    added.back().Text += std::string_view(first.Text).substr(at.Byte);
    added.back().CrLf = first.CrLf;
    first.Text.resize(at.Byte);
    first.Text += added.front().Text;
    first.CrLf = added.front().CrLf;
    Widen(first.Text);
    for (std::size_t i = 1; i < added.size(); ++i) Widen(added[i].Text);
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at.Line) + 1,
                  std::make_move_iterator(added.begin() + 1), std::make_move_iterator(added.end()));
    return PositionAfter(at, text);
}

std::string TTextBuffer::Text(TTextPos from, TTextPos to) const {
    from = Clamp(from);
    to = Clamp(to);
    if (to < from) std::swap(from, to);
    if (from.Line == to.Line) return lines_[from.Line].Text.substr(from.Byte, to.Byte - from.Byte);
    std::string out = lines_[from.Line].Text.substr(from.Byte);
    out += LineEndAfter(from.Line);
    for (std::size_t i = from.Line + 1; i < to.Line; ++i) {
        out += lines_[i].Text;
        out += LineEndAfter(i);
    }
    out.append(lines_[to.Line].Text, 0, to.Byte);
    return out;
}

std::string TTextBuffer::Erase(TTextPos from, TTextPos to) {
    from = Clamp(from);
    to = Clamp(to);
    if (to < from) std::swap(from, to);
    std::string removed = Text(from, to);
    TLine& first = lines_[from.Line];
    if (from.Line == to.Line) {
        first.Text.erase(from.Byte, to.Byte - from.Byte);
        return removed;
    }
    TLine& last = lines_[to.Line];
    first.Text.resize(from.Byte);
    first.Text.append(last.Text, to.Byte);
    first.CrLf = last.CrLf;
    Widen(first.Text);
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(from.Line) + 1,
                 lines_.begin() + static_cast<std::ptrdiff_t>(to.Line) + 1);
    return removed;
}

}  // namespace kalviron
