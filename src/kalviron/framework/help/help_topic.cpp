// SPDX-License-Identifier: MIT
#include "kalviron/framework/help/help_topic.h"

#include <algorithm>

#include "kalviron/framework/streams/t_stream.h"
#include "kalviron/framework/streams/t_stream_rec.h"

namespace kalviron {

// Keeps a help topic's text and cross-references, stores and loads them, and turns them into
// screen lines. Adding content or changing the width only clears laidOut_; the next call of
// Lines() rebuilds lines_, firstLines_ and longest_ together, and the position queries go through
// it first. Lines refer to paragraphs by index and offset and hold no text of their own.
// Paragraphs must be added before the cross-references into them, and those in reading order,
// since both the layout walk and the span search rely on that order.
const TStreamRec RHelpTopic = MakeStreamRec<THelpTopic>(40);

THelpTopic::THelpTopic(TStream& s) {
    const std::size_t paragraphs = s.ReadU16();
    if (paragraphs > kMaxHelpParagraphs) {
        s.Error(stDataError);
        return;
    }
    // AddParagraph has no reason to refuse here: the count is checked above and a 16-bit length
    // stays within kMaxHelpParagraphText. So each paragraph keeps its number, which the
    // cross-references below depend on.
    for (std::size_t i = 0; i < paragraphs && s.Status == stOk; ++i) {
        const std::uint8_t flags = s.ReadU8();
        const std::size_t length = s.ReadU16();
        std::string text(length, '\0');
        if (length > 0) s.Read(text.data(), length);
        if (s.Status != stOk) return;
        // Bits we do not know are ignored rather than refused: the text is still worth showing.
        AddParagraph(text, static_cast<std::uint8_t>(flags & (hpKeepLines | hpJoined)));
    }
    const std::size_t refs = s.ReadU16();
    if (refs > kMaxHelpCrossRefs) {
        s.Error(stDataError);
        return;
    }
    for (std::size_t i = 0; i < refs && s.Status == stOk; ++i) {
        THelpCrossRef ref;
        ref.Paragraph = s.ReadU16();
        ref.Offset = s.ReadU16();
        ref.Length = s.ReadU16();
        ref.Target = s.ReadU16();
        if (s.Status == stOk) AddCrossRef(ref);  // a bad one is left out, the rest still serve
    }
}

void THelpTopic::Store(TStream& s) const {
    s.WriteU16(static_cast<std::uint16_t>(paragraphs_.size()));
    for (const THelpParagraph& p : paragraphs_) {
        s.WriteU8(p.Flags);
        s.WriteU16(static_cast<std::uint16_t>(p.Text.size()));
        if (!p.Text.empty()) s.Write(p.Text.data(), p.Text.size());
    }
    s.WriteU16(static_cast<std::uint16_t>(refs_.size()));
    for (const THelpCrossRef& ref : refs_) {
        s.WriteU16(ref.Paragraph);
        s.WriteU16(ref.Offset);
        s.WriteU16(ref.Length);
        s.WriteU16(ref.Target);
    }
}

std::size_t THelpTopic::StoredSize() const {
    std::size_t size = 2 + 2 + refs_.size() * 8;  // the two counts and the cross-references
    // Three bytes of flags and length precede each text: a topic with the single paragraph "Hello"
    // and one cross-reference takes 4 + 8 + 3 + 5 = 20 bytes.
    for (const THelpParagraph& p : paragraphs_) size += 3 + p.Text.size();
    return size;
}

bool THelpTopic::AddParagraph(std::string_view text, std::uint8_t flags) {
    if (paragraphs_.size() >= kMaxHelpParagraphs || text.size() > kMaxHelpParagraphText) {
        return false;
    }
    paragraphs_.push_back(THelpParagraph{std::string(text), flags});
    laidOut_ = false;
    return true;
}

bool THelpTopic::FitsAfterLast(const THelpCrossRef& ref) const {
    if (refs_.empty()) return true;
    const THelpCrossRef& last = refs_.back();
    if (ref.Paragraph != last.Paragraph) return ref.Paragraph > last.Paragraph;
    // Touching spans are allowed: after one at offset 4 with length 3, the next may start at 7 but
    // not at 6.
    return ref.Offset >= static_cast<std::size_t>(last.Offset) + last.Length;
}

bool THelpTopic::AddCrossRef(const THelpCrossRef& ref) {
    if (refs_.size() >= kMaxHelpCrossRefs || ref.Length == 0 ||
        ref.Paragraph >= paragraphs_.size()) {
        return false;
    }
    const std::size_t textLength = paragraphs_[ref.Paragraph].Text.size();
    if (static_cast<std::size_t>(ref.Offset) + ref.Length > textLength) return false;
    // Kept in reading order, so Tab can walk them front to back.
    if (!FitsAfterLast(ref)) return false;
    refs_.push_back(ref);
    laidOut_ = false;
    return true;
}

void THelpTopic::SetWidth(int width) {
    // With no columns the wrapping loop would cut words into pieces of no length and not advance.
    width = std::max(width, 1);
    if (width == width_) return;
    width_ = width;
    laidOut_ = false;
}

const std::vector<THelpTopic::TLine>& THelpTopic::Lines() const {
    if (laidOut_) return lines_;
    lines_.clear();
    firstLines_.clear();
    longest_ = 0;
    for (std::size_t i = 0; i < paragraphs_.size(); ++i) {
        if (i > 0 && (paragraphs_[i].Flags & hpJoined) == 0) lines_.push_back(TLine{});
        // Taken after the spacer, so it names the paragraph's first text line: two separate
        // one-line paragraphs give 0 and 2.
        firstLines_.push_back(lines_.size());
        LayoutParagraph(static_cast<std::uint16_t>(i));
    }
    for (const TLine& line : lines_) longest_ = std::max(longest_, static_cast<int>(line.Length));
    // Uses lines_ directly, as LayoutParagraph does: a call of Lines() from there would start over
    // without end, because laidOut_ is still false.
    FindFirstRefs();
    laidOut_ = true;
    return lines_;
}

// Lines and cross-references both run in reading order: one walk over the two.
void THelpTopic::FindFirstRefs() const {
    std::size_t ref = 0;
    for (TLine& line : lines_) {
        if (line.Paragraph == kSpacer) continue;
        // Skips the cross-references that end at or before the line's start. One that runs on into
        // the next line is not passed, so that line can begin with it again.
        while (ref < refs_.size() &&
               (refs_[ref].Paragraph < line.Paragraph ||
                (refs_[ref].Paragraph == line.Paragraph &&
                 static_cast<std::size_t>(refs_[ref].Offset) + refs_[ref].Length <= line.Offset))) {
            ++ref;
        }
        line.FirstRef = static_cast<std::uint16_t>(ref);
    }
}

void THelpTopic::LayoutParagraph(std::uint16_t index) const {
    const std::string& text = paragraphs_[index].Text;
    const std::size_t n = text.size();
    if (!paragraphs_[index].Wraps()) {
        std::size_t start = 0;
        while (true) {
            // Without a further '\n' find returns npos, which becomes the end of the text. Text
            // ending in '\n' gives one more, empty line, and empty text gives one line.
            const std::size_t end = std::min(text.find('\n', start), n);
            lines_.push_back(TLine{.Paragraph = index, .Offset = start, .Length = end - start});
            if (end >= n) break;
            start = end + 1;
        }
        return;
    }
    const auto width = static_cast<std::size_t>(width_);
    std::size_t pos = 0;
    if (n == 0) lines_.push_back(TLine{.Paragraph = index, .Offset = 0, .Length = 0});
    while (pos < n) {
        if (n - pos <= width) {
            lines_.push_back(TLine{.Paragraph = index, .Offset = pos, .Length = n - pos});
            break;
        }
        // The last blank that still lets the words before it fit (one just past the width
        // counts: the line then ends exactly at the edge).
        std::size_t brk = pos + width;
        while (brk > pos && text[brk] != ' ') --brk;
        std::size_t next = 0;
        std::size_t end = 0;
        if (brk == pos) {
            end = pos + width;  // a word wider than the line: cut it
            next = end;
        } else {
            // Width 5 turns "ab cdef" into "ab" and "cdef": the search goes back from offset 5 to
            // the blank at 2. Blanks at the break belong to neither line; those that lead a
            // paragraph can leave an empty line here.
            end = brk;
            while (end > pos && text[end - 1] == ' ') --end;
            next = brk;
        }
        lines_.push_back(TLine{.Paragraph = index, .Offset = pos, .Length = end - pos});
        while (next < n && text[next] == ' ') ++next;
        pos = next;
    }
}

std::string_view THelpTopic::GetLine(int line) const {
    const std::vector<TLine>& lines = Lines();
    if (line < 0 || line >= static_cast<int>(lines.size())) return {};
    const TLine& l = lines[static_cast<std::size_t>(line)];
    if (l.Paragraph == kSpacer) return {};
    return std::string_view(paragraphs_[l.Paragraph].Text).substr(l.Offset, l.Length);
}

TPoint THelpTopic::CrossRefPos(int index) const {
    if (index < 0 || index >= NumCrossRefs()) return {};
    const THelpCrossRef& ref = refs_[static_cast<std::size_t>(index)];
    const std::vector<TLine>& lines = Lines();
    // The paragraph's lines, in order of their offsets: the first that ends after the start.
    const auto first = lines.begin() + static_cast<std::ptrdiff_t>(firstLines_[ref.Paragraph]);
    // LayoutParagraph makes at least one line for a paragraph, so first is valid; a spacer or the
    // next paragraph ends the run.
    auto last = first + 1;
    while (last != lines.end() && last->Paragraph == ref.Paragraph) ++last;
    const auto at = std::partition_point(
        first, last, [&](const TLine& l) { return l.Offset + l.Length <= ref.Offset; });
    if (at == last) {
        // It starts among the blanks at the end of the paragraph's last line.
        return {0, static_cast<int>(last - 1 - lines.begin())};
    }
    // A start among the blanks dropped at a line break lies before this line's offset; the
    // unsigned difference would wrap, so column 0 is used.
    const auto column = ref.Offset > at->Offset ? ref.Offset - at->Offset : 0;
    return {static_cast<int>(column), static_cast<int>(at - lines.begin())};
}

std::vector<THelpTopic::TSpan> THelpTopic::CrossRefSpans(int line) const {
    std::vector<TSpan> spans;
    const std::vector<TLine>& lines = Lines();
    if (line < 0 || line >= static_cast<int>(lines.size())) return spans;
    const TLine& l = lines[static_cast<std::size_t>(line)];
    if (l.Paragraph == kSpacer) return spans;
    for (std::size_t i = l.FirstRef; i < refs_.size(); ++i) {
        const THelpCrossRef& ref = refs_[i];
        // The cross-references are in reading order, so the first one past this line ends the
        // search.
        if (ref.Paragraph != l.Paragraph || ref.Offset >= l.Offset + l.Length) break;
        // For a line at offset 10 with length 20, a cross-reference at 25 with length 12 gives
        // column 15 and length 5 here; the rest falls to the lines after it, under the same Ref.
        const std::size_t from = std::max<std::size_t>(l.Offset, ref.Offset);
        const std::size_t to = std::min<std::size_t>(
            l.Offset + l.Length, static_cast<std::size_t>(ref.Offset) + ref.Length);
        // An empty line inside a longer cross-reference has nothing to mark.
        if (from < to) {
            spans.push_back(TSpan{static_cast<int>(from - l.Offset), static_cast<int>(to - from),
                                  static_cast<int>(i)});
        }
    }
    return spans;
}

int THelpTopic::CrossRefAt(TPoint where) const {
    for (const TSpan& span : CrossRefSpans(where.y)) {
        if (where.x >= span.Column && where.x < span.Column + span.Length) return span.Ref;
    }
    return -1;
}

}  // namespace kalviron
