// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kalviron/framework/streams/t_streamable.h"
#include "kalviron/framework/terminal/t_point.h"

namespace kalviron {

class TStream;
struct TStreamRec;

// THelpParagraph::Flags.
inline constexpr std::uint8_t hpKeepLines = 0x01;  // shown as written: lines end at '\n'
inline constexpr std::uint8_t hpJoined = 0x02;     // follows the one before without a blank line

// What one topic may hold; a stream that claims more is damaged.
inline constexpr std::size_t kMaxHelpParagraphs = 4096;
inline constexpr std::size_t kMaxHelpCrossRefs = 4096;
inline constexpr std::size_t kMaxHelpParagraphText = 0xFFFF;

struct THelpParagraph {
    std::string Text;  // CP437
    std::uint8_t Flags = 0;

    bool Wraps() const { return (Flags & hpKeepLines) == 0; }
};

// A span of one paragraph's text that leads to another topic.
struct THelpCrossRef {
    std::uint16_t Paragraph = 0;
    std::uint16_t Offset = 0;  // first character in the paragraph's text
    std::uint16_t Length = 0;
    std::uint16_t Target = 0;  // the help context it leads to

    friend bool operator==(const THelpCrossRef&, const THelpCrossRef&) = default;
};

// One help topic: its paragraphs and cross-references, and their layout for a given width.
// Wrapping paragraphs break at blanks (a word wider than the width is cut); the others keep
// their lines and may be wider than the width. One blank line separates two paragraphs unless
// the second is joined to the first.
class THelpTopic : public TStreamable {
  public:
    THelpTopic() = default;
    // Load. Counts over the limits or a short stream set an error status; a cross-reference
    // that does not fit its paragraph, or is out of reading order, is dropped.
    explicit THelpTopic(TStream& s);
    void Store(TStream& s) const override;
    std::size_t StoredSize() const;  // the bytes Store writes

    // False (and nothing added) beyond the limits.
    bool AddParagraph(std::string_view text, std::uint8_t flags);
    // False (and nothing added) for a span outside its paragraph, an empty one, or one that
    // does not start after the previous cross-reference ends.
    bool AddCrossRef(const THelpCrossRef& ref);

    const std::vector<THelpParagraph>& Paragraphs() const { return paragraphs_; }
    const std::vector<THelpCrossRef>& CrossRefs() const { return refs_; }
    int NumCrossRefs() const { return static_cast<int>(refs_.size()); }

    // --- layout ---
    void SetWidth(int width);  // lays the text out for `width` columns (1 at least)
    int Width() const { return width_; }
    int NumLines() const { return static_cast<int>(Lines().size()); }
    std::string_view GetLine(int line) const;  // "" outside the text
    int LongestLine() const {
        Lines();
        return longest_;
    }
    // Where cross-reference `index` starts: column and line.
    TPoint CrossRefPos(int index) const;
    // The cross-reference under a column and line, -1 for none.
    int CrossRefAt(TPoint where) const;

    // A part of a line covered by a cross-reference.
    struct TSpan {
        int Column = 0;
        int Length = 0;
        int Ref = 0;  // index into CrossRefs()
    };
    std::vector<TSpan> CrossRefSpans(int line) const;

  private:
    static constexpr std::uint16_t kSpacer = 0xFFFF;  // a blank line between paragraphs

    struct TLine {
        std::uint16_t Paragraph = kSpacer;
        // The first cross-reference that does not end before this line: those that touch the
        // line follow it, so drawing a line never looks at the others.
        std::uint16_t FirstRef = 0;
        std::size_t Offset = 0;  // in the paragraph's text
        std::size_t Length = 0;
    };

    bool FitsAfterLast(const THelpCrossRef& ref) const;
    // The layout is made when it is first needed after a change.
    const std::vector<TLine>& Lines() const;
    void LayoutParagraph(std::uint16_t index) const;
    void FindFirstRefs() const;

    std::vector<THelpParagraph> paragraphs_;
    std::vector<THelpCrossRef> refs_;
    int width_ = 80;
    mutable bool laidOut_ = false;
    mutable int longest_ = 0;
    mutable std::vector<TLine> lines_;
    mutable std::vector<std::size_t> firstLines_;  // of each paragraph, into lines_
};

extern const TStreamRec RHelpTopic;  // stream type 40

}  // namespace kalviron
