// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "help_compiler.h"
#include "kalviron/framework/help/help_topic.h"
#include "name_table.h"

namespace kalviron {

// What the compiler keeps of a source until every topic is known. A cross-reference before its
// target is known:
struct DraftRef {
    std::size_t Offset = 0;  // in the paragraph's text
    std::size_t Length = 0;
    std::string Target;
    int Line = 0;
};

struct DraftParagraph {
    std::string Text;
    std::vector<DraftRef> Refs;
    bool Keep = false;    // keeps its line breaks
    bool Joined = false;  // no blank line before it in the source
    int Line = 0;
};

// A cross-reference of a topic's paragraph, resolved once every topic is known.
struct DraftLink {
    std::size_t Topic = 0;  // into the drafts
    std::uint16_t Paragraph = 0;
    DraftRef Ref;
};

struct TopicDraft {
    std::string Name;
    std::uint16_t Context = 0;
    int Line = 0;
    bool Valid = true;     // false after a bad header: its text is checked but not kept
    bool SawText = false;  // also faulty text: then "no text" would only repeat the fault
    std::size_t Paragraphs = 0;
    std::unique_ptr<THelpTopic> Topic;  // the text of a valid one, as it comes
};

struct DraftFault {
    int Line = 0;    // 0: the whole file
    int Column = 0;  // in characters from 1; 0: the whole line
    std::string Message;
};

// A valid topic by its name: where it is among the drafts, and its help context.
struct DraftName {
    std::size_t Index = 0;
    std::uint16_t Context = 0;
};

// One run of the help compiler over one source: the lines in order, then the cross-references
// once every topic is known, then the limits of the help file.
class SourceCompiler {
  public:
    explicit SourceCompiler(std::string_view fileName);

    THelpCompilation Run(std::string_view source);

  private:
    void ReserveForTopics(std::string_view source);
    // Messages are CP437 like the text they quote; they are told in UTF-8.
    void Error(int line, const std::string& message) { Error(line, 0, message); }
    void Error(int line, int column, const std::string& message);
    // Keeps the first kMaxHelpErrorsShown faults in line order, counting the others.
    void KeepFirstErrors();
    void HandleLine(int line, const std::string& text);
    void HandleDirective(int line, std::string_view text);
    void StartTopic(int line, std::string_view rest);
    bool CheckNewTopic(int line, const TopicDraft& topic);
    bool ReportDuplicates(int line, const TopicDraft& topic);
    void AddTextLine(int line, std::string_view text, bool keep);
    bool ParseInline(int line, std::string_view text, std::string& out,
                     std::vector<DraftRef>& refs);
    void FlushParagraph();
    void FinishTopic();
    void Resolve();
    void CheckSizes();
    std::string CaseHint(const std::string& target);
    THelpCompilation Result();

    std::string fileName_;  // as it may be shown
    std::vector<DraftFault> errors_;
    std::size_t errorsDropped_ = 0;
    std::vector<TopicDraft> topics_;
    NameTable<DraftName> byName_;
    // The valid topics by help context, as indexes into topics_. A context is 16 bits, so a
    // table of all of them serves as its map: one look-up, in 256 KB.
    static constexpr std::uint32_t kNoTopic = 0xFFFFFFFF;
    std::vector<std::uint32_t> byContext_ = std::vector<std::uint32_t>(0x10000, kNoTopic);
    std::unordered_map<std::string, std::string> byLowerName_;  // made for the first hint
    std::optional<DraftParagraph> paragraph_;
    bool blankBefore_ = true;
    bool reportedOutside_ = false;
    bool reportedTopicCount_ = false;
    // Reused from line to line.
    std::string line_;
    std::string lineText_;
    std::vector<DraftRef> lineRefs_;
    std::vector<DraftLink> links_;  // every valid topic's cross-references, in source order
};

}  // namespace kalviron
