// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "kalviron/framework/editor/text_position.h"

namespace kalviron {

// The text of an editor: its lines, each with the line end the file had after it, so that a file
// is written back byte for byte as it was read, bytes that are not UTF-8 and mixed line ends
// included. A line in a vector keeps a typed character and a step across pages independent of
// the file's size.
//
// Texts handed in and out mark a line break as "\n" or "\r\n": the break of that kind. The last
// line has no break after it; a file that ends with a line end ends with an empty last line.
class TTextBuffer {
  public:
    TTextBuffer();  // one empty line
    explicit TTextBuffer(std::string_view bytes);

    // The file's bytes, every line end as it was read or inserted.
    std::string Bytes() const;

    std::size_t LineCount() const { return lines_.size(); }
    std::string_view Line(std::size_t line) const { return lines_[line].Text; }
    // The break after `line` ("" after the last line).
    std::string_view LineEndAfter(std::size_t line) const;
    // The break Enter inserts: the first one the text came with, LF when it came with none.
    std::string_view NewLineEnd() const;
    TTextPos End() const { return {lines_.size() - 1, lines_.back().Text.size()}; }
    // The nearest position inside the text (the byte offset is not moved to a boundary).
    TTextPos Clamp(TTextPos at) const;

    // Inserts `text` at `at` and returns the position after it.
    TTextPos Insert(TTextPos at, std::string_view text);
    // Removes what lies between two positions (in either order) and returns it.
    std::string Erase(TTextPos from, TTextPos to);
    std::string Text(TTextPos from, TTextPos to) const;

    // At least as many columns as the widest line takes (a tab counted as eight).
    std::size_t WidthBound() const { return widthBound_; }

    // The position after `text` inserted at `at`.
    static TTextPos PositionAfter(TTextPos at, std::string_view text);

  private:
    struct TLine {
        std::string Text;
        bool CrLf = false;  // the break after it is CR LF (else LF, or none after the last)
    };
    static std::vector<TLine> Split(std::string_view text);
    void Widen(const std::string& line);

    std::vector<TLine> lines_;
    bool crLfText_ = false;  // what NewLineEnd gives
    std::size_t widthBound_ = 0;
};

}  // namespace kalviron
