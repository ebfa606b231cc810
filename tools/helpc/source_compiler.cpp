// SPDX-License-Identifier: MIT
#include "source_compiler.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "kalviron/base/ascii_case.h"
#include "kalviron/base/printable.h"
#include "kalviron/base/trim_blanks.h"
#include "kalviron/framework/help/help_file.h"
#include "kalviron/framework/help/help_index.h"
#include "kalviron/framework/terminal/cp437.h"
#include "source_line.h"

namespace kalviron {

namespace {

// Turns the text of a help source into checked topics or a list of faults. Run passes each decoded
// line to HandleLine, which gathers text in the open paragraph; a blank line, a directive or a
// change of indentation flushes it into the last draft of topics_. Cross-references wait in links_
// until Resolve, because a target may be defined further down. A fault does not stop the run, so
// one pass can report many, and Result hands over topics only when its own check finds the
// compilation good.
bool IsName(std::string_view s) {
    if (s.empty() || !(IsAsciiLetter(s[0]) || s[0] == '_')) return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_';
    });
}

std::optional<std::uint16_t> ParseContext(std::string_view s) {
    if (s.empty() ||
        !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Leading zeros do no harm: "007" gives 7. "65536" fails the range check, and a number too
    // long for unsigned fails through ec.
    if (ec != std::errc() || end != s.data() + s.size() || value > 0xFFFF) return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

}  // namespace

SourceCompiler::SourceCompiler(std::string_view fileName) : fileName_(Printable(fileName)) {}

// Serves for one call per object: no member is reset at the start, and Result moves the topics out
// of the drafts.
THelpCompilation SourceCompiler::Run(std::string_view source) {
    ReserveForTopics(source);
    int line = 0;
    std::size_t pos = 0;
    while (pos < source.size()) {
        // Without a final newline find gives npos, which min turns into the end of the source.
        // "a\nb" gives lines at 0 and 2, then pos becomes 4 and the loop ends; a newline at the
        // very end adds no empty line.
        const std::size_t end = std::min(source.find('\n', pos), source.size());
        ++line;
        if (const auto fault = DecodeSourceLine(source.substr(pos, end - pos), line_)) {
            Error(line, fault->Column, fault->Message);
            // The line is skipped whole, even if it was a header, so the lines after it still go
            // to the topic before it.
            if (!topics_.empty()) topics_.back().SawText = true;
        } else {
            HandleLine(line, line_);
        }
        pos = end + 1;
    }
    // No header follows the last topic, so it is closed here. This has to come before Resolve, as
    // flushing its last paragraph may still add to links_.
    FinishTopic();
    if (topics_.empty() && errors_.empty()) {
        Error(0, "no topics; start one with '.topic Name = context'");
    }
    // CheckSizes runs second, so that it measures the topics with their cross-references added.
    Resolve();
    CheckSizes();
    return Result();
}

void SourceCompiler::Error(int line, int column, const std::string& message) {
    errors_.push_back({line, column, message});
    // Faults are found mostly in line order, but not only: they are kept until twice the number
    // shown, then cut to the first ones by line, so those kept are the first of them all.
    if (errors_.size() >= 2 * kMaxHelpErrorsShown) KeepFirstErrors();
}

void SourceCompiler::KeepFirstErrors() {
    std::stable_sort(errors_.begin(), errors_.end(),
                     [](const DraftFault& a, const DraftFault& b) { return a.Line < b.Line; });
    if (errors_.size() <= kMaxHelpErrorsShown) return;
    errorsDropped_ += errors_.size() - kMaxHelpErrorsShown;
    errors_.resize(kMaxHelpErrorsShown);
}

THelpCompilation SourceCompiler::Result() {
    THelpCompilation result;
    // Error cuts the list only at twice the limit, so it may still be unsorted or too long here.
    // The count below includes the dropped faults, while the messages are only those kept.
    KeepFirstErrors();
    result.ErrorCount = errors_.size() + errorsDropped_;
    for (const DraftFault& fault : errors_) {
        std::string text = fileName_;
        if (fault.Line > 0) text += ":" + std::to_string(fault.Line);
        if (fault.Column > 0) text += ":" + std::to_string(fault.Column);
        result.Errors.push_back(text + ": error: " + Cp437ToUtf8(fault.Message));
    }
    if (!result.Ok()) return result;
    result.Topics.reserve(byName_.Size());
    for (TopicDraft& draft : topics_) {
        if (!draft.Valid) continue;
        result.Topics.push_back(THelpSourceTopic{std::move(draft.Name), draft.Context, draft.Line,
                                                 std::move(draft.Topic)});
    }
    return result;
}

// Room for as many topics as there are lines that start one, so the name map never grows
// (growing it walks every entry again, in no order memory likes).
void SourceCompiler::ReserveForTopics(std::string_view source) {
    constexpr std::string_view kHeader = "\n.topic";
    // A header on the first line has no newline before it and is counted apart: ".topic A =
    // 1\n.topic B = 2" gives 1 + 1 = 2. Counting too many, as for ".topics", only reserves more
    // room.
    std::size_t headers = source.starts_with(kHeader.substr(1)) ? 1 : 0;
    for (std::size_t at = source.find(kHeader); at != std::string_view::npos;
         at = source.find(kHeader, at + 1)) {
        ++headers;
    }
    byName_.Reserve(headers);
    topics_.reserve(headers);
}

void SourceCompiler::HandleLine(int line, const std::string& text) {
    if (!text.empty() && text[0] == ';') return;  // a comment changes nothing around it
    // A dot without a letter after it, as in "..." or ".5", is ordinary text.
    if (text.size() >= 2 && text[0] == '.' && IsAsciiLetter(text[1])) {
        HandleDirective(line, text);
        return;
    }
    if (TrimBlanks(text).empty()) {
        FlushParagraph();
        // Set after the flush, because FlushParagraph clears it when it closes a paragraph.
        blankBefore_ = true;
        return;
    }
    // A blank at the start of the line is what marks it as one that keeps its line breaks.
    AddTextLine(line, TrimTrailingBlanks(text), IsBlank(text[0]));
}

void SourceCompiler::HandleDirective(int line, std::string_view text) {
    FlushParagraph();
    std::size_t wordEnd = 1;
    while (wordEnd < text.size() && IsAsciiLetter(text[wordEnd])) ++wordEnd;
    const std::string_view word = text.substr(1, wordEnd - 1);
    if (word != "topic") {
        // The open topic stays open, so text after an unknown directive still belongs to it.
        Error(line, "unknown directive '." + std::string(word) + "'");
        return;
    }
    // ".topic=..." is a header run together; StartTopic reports it without a name.
    StartTopic(line, wordEnd < text.size() && !IsBlank(text[wordEnd]) ? std::string_view()
                                                                      : text.substr(wordEnd));
}

void SourceCompiler::StartTopic(int line, std::string_view rest) {
    // Has to run before the new draft is pushed, since it works on the last element of topics_.
    FinishTopic();
    blankBefore_ = true;
    TopicDraft topic;
    topic.Line = line;
    topic.Valid = false;
    const std::size_t equals = rest.find('=');
    // Without '=' this takes all of the rest, and the first test below reports it. For " Main = 5"
    // the name is "Main" and the number "5".
    const std::string_view name = TrimBlanks(rest.substr(0, equals));
    if (equals == std::string_view::npos || name.empty()) {
        Error(line, "bad topic header: expected '.topic Name = context'");
    } else if (!IsName(name)) {
        Error(line, "bad topic name '" + std::string(name) +
                        "': use letters, digits and '_', starting with a letter");
    } else if (const std::string_view number = TrimBlanks(rest.substr(equals + 1));
               !ParseContext(number)) {
        Error(line,
              "bad help context '" + std::string(number) + "': give a number from 0 to 65535");
    } else {
        topic.Name = std::string(name);
        topic.Context = *ParseContext(number);
        topic.Valid = CheckNewTopic(line, topic);
        if (topic.Valid) {
            // The size before the push is the index the draft is about to take, so nothing may be
            // added to topics_ between here and the push_back below.
            byName_.Add(topic.Name, DraftName{topics_.size(), topic.Context});
            byContext_[topic.Context] = static_cast<std::uint32_t>(topics_.size());
            topic.Topic = std::make_unique<THelpTopic>();
        }
    }
    // A draft with a bad header is pushed too, so that the text under it is not added to the topic
    // before.
    topics_.push_back(std::move(topic));
}

// False after reporting what keeps a well-formed topic out of the file.
bool SourceCompiler::CheckNewTopic(int line, const TopicDraft& topic) {
    if (!ReportDuplicates(line, topic)) return false;
    // byName_ holds valid topics only, so bad headers and duplicates do not count towards the
    // limit.
    if (byName_.Size() < kMaxHelpTopics) return true;
    if (!reportedTopicCount_) {
        Error(line,
              "more than " + std::to_string(kMaxHelpTopics) + " topics: a help file holds no more");
        reportedTopicCount_ = true;
    }
    return false;
}

// False after reporting an earlier valid topic of the same name or help context: the one of
// the same name only, if it also has the context, else both, the earlier first.
bool SourceCompiler::ReportDuplicates(int line, const TopicDraft& topic) {
    const DraftName* name = byName_.Find(topic.Name);
    const std::uint32_t context = byContext_[topic.Context];
    // One past the last draft stands for "no such topic". It is greater than each real index, so
    // the comparison below puts a missing one last.
    const std::size_t none = topics_.size();
    const std::size_t sameName = name != nullptr ? name->Index : none;
    std::size_t sameContext = context != kNoTopic ? context : none;
    // One earlier topic with both the name and the context is reported once, by its name.
    if (sameContext == sameName) sameContext = none;
    auto reportName = [&] {
        if (sameName == none) return;
        Error(line, "topic '" + topic.Name + "' is already defined on line " +
                        std::to_string(topics_[sameName].Line));
    };
    auto reportContext = [&] {
        if (sameContext == none) return;
        const TopicDraft& other = topics_[sameContext];
        Error(line, "help context " + std::to_string(topic.Context) +
                        " is already given to topic '" + other.Name + "' on line " +
                        std::to_string(other.Line));
    };
    // With the name on draft 3 and the context on draft 1, the context is reported first. If only
    // one of them clashes, the other call does nothing.
    if (sameName < sameContext) {
        reportName();
        reportContext();
    } else {
        reportContext();
        reportName();
    }
    return sameName == none && sameContext == none;
}

void SourceCompiler::AddTextLine(int line, std::string_view text, bool keep) {
    if (!topics_.empty()) topics_.back().SawText = true;
    if (topics_.empty()) {
        // Reported for the first such line only; the later ones are dropped in silence.
        if (!reportedOutside_) {
            Error(line, "text before the first topic; start one with '.topic Name = context'");
            reportedOutside_ = true;
        }
        return;
    }
    // Indented and plain lines are paragraphs of different kinds: a change starts a new one,
    // shown right below the other.
    if (paragraph_ && paragraph_->Keep != keep) FlushParagraph();
    std::string& out = lineText_;
    std::vector<DraftRef>& refs = lineRefs_;
    out.clear();
    refs.clear();
    // A faulty line is left out, but the open paragraph stays open and the next good line
    // continues it.
    if (!ParseInline(line, keep ? text : TrimBlanks(text), out, refs)) return;
    const bool fresh = !paragraph_;
    if (fresh) {
        paragraph_.emplace();
        paragraph_->Keep = keep;
        paragraph_->Line = line;
        // A flush clears blankBefore_, so an indented line right below a plain one starts a joined
        // paragraph. After a blank line, or as the first of its topic, it is not joined.
        paragraph_->Joined = !blankBefore_ && topics_.back().Paragraphs > 0;
    }
    DraftParagraph& p = *paragraph_;
    if (!fresh) p.Text.push_back(keep ? '\n' : ' ');
    // Offsets arrive relative to the line and are moved by the text already there, separator
    // included, so this comes before the line is appended. After "See" and a blank, an offset of 2
    // becomes 6.
    for (DraftRef& ref : refs) {
        ref.Offset += p.Text.size();
        p.Refs.push_back(std::move(ref));
    }
    p.Text += out;
}

// Copies a line's text to `out`, taking the cross-references out of it.
bool SourceCompiler::ParseInline(int line, std::string_view text, std::string& out,
                                 std::vector<DraftRef>& refs) {
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
            out.push_back(c);  // a doubled brace is the brace itself
            i += 2;
            continue;
        }
        if (c == '}') {
            Error(line, "'}' without '{' (write '}}' for a brace)");
            return false;
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        // The first '}' ends the reference, and it has to be on the same line. Doubled braces mean
        // nothing special inside.
        const std::size_t close = text.find('}', i + 1);
        const std::size_t nested = text.find('{', i + 1);
        if (close == std::string_view::npos) {
            Error(line, "cross-reference not closed: '}' missing on this line");
            return false;
        }
        // npos is the greatest size_t, so with no further '{' this test is false.
        if (nested < close) {
            Error(line, "'{' inside a cross-reference");
            return false;
        }
        const std::string_view body = text.substr(i + 1, close - i - 1);
        // The last colon divides the two parts, so the shown text may hold colons itself: "{Note:
        // see:Main}" shows "Note: see" and leads to "Main".
        const std::size_t colon = body.rfind(':');
        if (colon == std::string_view::npos) {
            Error(line, "cross-reference '{" + std::string(body) +
                            "}' names no topic: write {text:TopicName}");
            return false;
        }
        const std::string_view shown = TrimBlanks(body.substr(0, colon));
        const std::string_view target = TrimBlanks(body.substr(colon + 1));
        if (shown.empty()) {
            Error(line, "cross-reference to '" + std::string(target) + "' shows no text");
            return false;
        }
        if (!IsName(target)) {
            Error(line, "bad topic name '" + std::string(target) + "' in cross-reference");
            return false;
        }
        // The offset counts in the output, where braces and target names are gone. "See {the
        // menu:Menus}" gives offset 4 and length 8.
        refs.push_back(DraftRef{out.size(), shown.size(), std::string(target), line});
        out += shown;
        i = close + 1;
    }
    return true;
}

void SourceCompiler::FlushParagraph() {
    // Callers may flush at any time. A paragraph is opened only when there is a topic, so
    // topics_.back() below is valid.
    if (!paragraph_) return;
    // A paragraph over a limit is dropped with its cross-references, whose targets are then not
    // looked up.
    if (paragraph_->Text.size() > kMaxHelpParagraphText) {
        Error(paragraph_->Line,
              "paragraph longer than " + std::to_string(kMaxHelpParagraphText) + " characters");
    } else if (topics_.back().Paragraphs >= kMaxHelpParagraphs) {
        Error(paragraph_->Line, "more than " + std::to_string(kMaxHelpParagraphs) +
                                    " paragraphs in topic '" + topics_.back().Name + "'");
    } else {
        TopicDraft& topic = topics_.back();
        // The index is the count before the increment. Paragraphs of an invalid topic are counted
        // too, so the limit is checked there although their text is not kept.
        const auto index = static_cast<std::uint16_t>(topic.Paragraphs++);
        if (topic.Topic) {
            std::uint8_t flags = paragraph_->Keep ? hpKeepLines : 0;
            if (paragraph_->Joined) flags |= hpJoined;
            topic.Topic->AddParagraph(paragraph_->Text, flags);
            for (DraftRef& ref : paragraph_->Refs) {
                links_.push_back(DraftLink{topics_.size() - 1, index, std::move(ref)});
            }
        }
    }
    paragraph_.reset();
    blankBefore_ = false;
}

void SourceCompiler::FinishTopic() {
    FlushParagraph();
    if (topics_.empty()) return;
    const TopicDraft& topic = topics_.back();
    // A bad header has been reported already, and a topic whose text was all faulty has SawText
    // set, so neither gets this message as well.
    if (topic.Valid && topic.Paragraphs == 0 && !topic.SawText) {
        Error(topic.Line, "topic '" + topic.Name + "' has no text");
    }
}

// The hint for a cross-reference to an unknown topic: a topic whose name differs only in case
// (the greatest such name in byte order, should there be several).
std::string SourceCompiler::CaseHint(const std::string& target) {
    // Built once and not refreshed, so it must not be asked for before all topics are in byName_.
    // With topics "Menu" and "menu" the key "menu" holds "menu", as lower-case letters sort after
    // capitals.
    if (byLowerName_.empty()) {
        byName_.ForEach([&](const std::string& name, const DraftName&) {
            std::string& greatest = byLowerName_[LowerAscii(name)];
            greatest = std::max(greatest, name);
        });
    }
    const auto found = byLowerName_.find(LowerAscii(target));
    return found == byLowerName_.end() ? std::string() : " (did you mean '" + found->second + "'?)";
}

void SourceCompiler::Resolve() {
    for (const DraftLink& link : links_) {
        const DraftRef& ref = link.Ref;
        const DraftName* found = byName_.Find(ref.Target);
        if (found == nullptr) {
            Error(ref.Line,
                  "unknown topic '" + ref.Target + "' in cross-reference" + CaseHint(ref.Target));
            continue;
        }
        // Links are made only for drafts that have a Topic, so the pointer used below is set. What
        // is stored for the target is its help context, not its name.
        TopicDraft& draft = topics_[link.Topic];
        const THelpCrossRef crossRef{link.Paragraph, static_cast<std::uint16_t>(ref.Offset),
                                     static_cast<std::uint16_t>(ref.Length), found->Context};
        if (!draft.Topic->AddCrossRef(crossRef)) {
            Error(ref.Line, "more than " + std::to_string(kMaxHelpCrossRefs) +
                                " cross-references in topic '" + draft.Name + "'");
        }
    }
}

// What the topics take in the help file, against what it holds: a topic's object, and the
// whole file, whose offsets are 32 bits.
void SourceCompiler::CheckSizes() {
    // Starts with the header and an index for the valid topics. The sum has 64 bits, so it can
    // pass what 32-bit offsets reach and still be compared.
    std::uint64_t total = kHelpHeaderSize + THelpIndex::StoredSize(byName_.Size());
    for (const TopicDraft& draft : topics_) {
        // An invalid draft has no Topic to measure.
        if (!draft.Valid) continue;
        const std::uint64_t size = HelpTopicObjectSize(*draft.Topic);
        if (size > kMaxHelpTopicSize) {
            Error(draft.Line, "topic '" + draft.Name + "' takes " + std::to_string(size) +
                                  " bytes in the help file, more than the " +
                                  std::to_string(kMaxHelpTopicSize) + " a topic may take");
        }
        total += size;
    }
    if (total > kMaxHelpFileSize) {
        Error(0, "the topics take " + std::to_string(total) +
                     " bytes in the help file, more than the " + std::to_string(kMaxHelpFileSize) +
                     " it may hold");
    }
}

}  // namespace kalviron
