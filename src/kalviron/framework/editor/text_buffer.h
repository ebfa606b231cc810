// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kalviron/framework/editor/text_position.h"

namespace kalviron {

// The text of an editor: its lines, each with the line end the file had after it, so that a file
// is written back byte for byte as it was read, bytes that are not UTF-8 and mixed line ends
// included. A line in a vector keeps a typed character and a step across pages independent of
// the file's size. The file's bytes are kept as they were read, each line pointing into them
// until it is first changed, so a large file takes little more memory than its size.
//
// Texts handed in and out mark a line break as "\n" or "\r\n": the break of that kind. The last
// line has no break after it; a file that ends with a line end ends with an empty last line.
class TTextBuffer {
  public:
    TTextBuffer();  // one empty line
    explicit TTextBuffer(std::string bytes);

    // The file's bytes, every line end as it was read or inserted.
    std::string Bytes() const;

    std::size_t LineCount() const { return lines_.size(); }
    std::string_view Line(std::size_t line) const;
    // The break after `line` ("" after the last line).
    std::string_view LineEndAfter(std::size_t line) const;
    // The break Enter inserts: the first one the text came with, LF when it came with none.
    std::string_view NewLineEnd() const;
    TTextPos End() const { return {lines_.size() - 1, Line(lines_.size() - 1).size()}; }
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
        std::uint64_t Start = 0;  // in original_, or once changed its string in changed_
        std::uint32_t Size = 0;   // in original_
        bool Changed = false;
        bool CrLf = false;  // the break after it is CR LF (else LF, or none after the last)
    };
    // The lines of `text` (from `from` on); those of original_ point into it, others are
    // changed lines.
    std::vector<TLine> Split(std::string_view text, bool original);
    // The line's own string, made on its first change.
    std::string& Changeable(std::size_t line);
    TLine ChangedLine(std::string text, bool crLf);
    void Release(std::size_t from, std::size_t to);  // lines about to go
    void Widen(std::string_view line);

    std::string original_;
    std::vector<std::string> changed_;
    std::vector<std::size_t> freeChanged_;  // slots of changed_ no line uses
    std::vector<TLine> lines_;
    bool crLfText_ = false;  // what NewLineEnd gives
    std::size_t widthBound_ = 0;
};

}  // namespace kalviron
