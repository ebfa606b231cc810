// SPDX-License-Identifier: MIT
#include "help_compiler.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <unordered_map>
#include <utility>

#include "kalviron/framework/help/help_file.h"
#include "kalviron/framework/streams/t_dos_stream.h"
#include "kalviron/framework/terminal/cp437.h"
#include "name_table.h"

namespace kalviron {

namespace {

constexpr int kTabWidth = 8;

bool IsBlank(char c) {
    return c == ' ';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::string_view TrimEnd(std::string_view s) {
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool IsName(std::string_view s) {
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) {
        return false;
    }
    return std::all_of(s.begin(), s.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
    });
}

std::optional<std::uint16_t> ParseContext(std::string_view s) {
    if (s.empty() ||
        !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || value > 0xFFFF) return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

// "U+6771": a character named by its code point.
std::string CodePointName(char32_t u) {
    char digits[8] = {};
    std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(u));
    return std::string("U+") + digits;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A cross-reference before its target is known.
struct PendingRef {
    std::size_t Offset = 0;  // in the paragraph's text
    std::size_t Length = 0;
    std::string Target;
    int Line = 0;
};

struct Paragraph {
    std::string Text;
    std::vector<PendingRef> Refs;
    bool Keep = false;    // keeps its line breaks
    bool Joined = false;  // no blank line before it in the source
    int Line = 0;
};

// A cross-reference of a topic's paragraph, resolved once every topic is known.
struct PendingLink {
    std::size_t Topic = 0;  // into the drafts
    std::uint16_t Paragraph = 0;
    PendingRef Ref;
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

class SourceCompiler {
  public:
    explicit SourceCompiler(std::string_view fileName) : fileName_(fileName) {}

    THelpCompilation Run(std::string_view source);

  private:
    void ReserveForTopics(std::string_view source);
    // Messages are CP437 like the text they quote; they are told in UTF-8.
    void Error(int line, const std::string& message) { Error(line, 0, message); }
    void Error(int line, int column, const std::string& message) {
        errors_.push_back({line, column, message});
    }
    bool CleanLine(int line, std::string_view raw, std::string& text);
    bool AddCharacter(int line, int column, char32_t ch, std::string& text);
    void HandleLine(int line, const std::string& text);
    void HandleDirective(int line, std::string_view text);
    void StartTopic(int line, std::string_view rest);
    bool ReportDuplicates(int line, const TopicDraft& topic);
    void AddTextLine(int line, std::string_view text, bool keep);
    bool ParseInline(int line, std::string_view text, std::string& out,
                     std::vector<PendingRef>& refs);
    void FlushParagraph();
    void FinishTopic();
    void Resolve(THelpCompilation& result);
    std::string CaseHint(const std::string& target);

    struct Fault {
        int Line = 0;    // 0: the whole file
        int Column = 0;  // in characters from 1; 0: the whole line
        std::string Message;
    };
    std::string fileName_;
    std::vector<Fault> errors_;
    std::vector<TopicDraft> topics_;
    // The valid topics by name and by help context, as indexes into topics_. A context is 16
    // bits, so a table of all of them serves as its map: one look-up, in 256 KB.
    struct NamedTopic {
        std::size_t Index = 0;
        std::uint16_t Context = 0;
    };
    NameTable<NamedTopic> byName_;
    std::vector<std::uint32_t> byContext_ = std::vector<std::uint32_t>(0x10000, kNoTopic);
    static constexpr std::uint32_t kNoTopic = 0xFFFFFFFF;
    std::unordered_map<std::string, std::string> byLowerName_;  // made for the first hint
    std::optional<Paragraph> paragraph_;
    bool blankBefore_ = true;
    bool reportedOutside_ = false;
    // Reused from line to line.
    std::string line_;
    std::string lineText_;
    std::vector<PendingRef> lineRefs_;
    std::vector<PendingLink> links_;  // every valid topic's cross-references, in source order
};

THelpCompilation SourceCompiler::Run(std::string_view source) {
    ReserveForTopics(source);
    int line = 0;
    std::size_t pos = 0;
    while (pos < source.size()) {
        const std::size_t end = std::min(source.find('\n', pos), source.size());
        ++line;
        if (CleanLine(line, source.substr(pos, end - pos), line_)) {
            HandleLine(line, line_);
        } else if (!topics_.empty()) {
            topics_.back().SawText = true;
        }
        pos = end + 1;
    }
    FinishTopic();
    THelpCompilation result;
    if (topics_.empty() && errors_.empty()) {
        Error(0, "no topics; start one with '.topic Name = context'");
    }
    Resolve(result);
    std::stable_sort(errors_.begin(), errors_.end(),
                     [](const Fault& a, const Fault& b) { return a.Line < b.Line; });
    for (const Fault& fault : errors_) {
        std::string text = fileName_;
        if (fault.Line > 0) text += ":" + std::to_string(fault.Line);
        if (fault.Column > 0) text += ":" + std::to_string(fault.Column);
        result.Errors.push_back(text + ": error: " + Cp437ToUtf8(fault.Message));
    }
    if (!result.Ok()) result.Topics.clear();
    return result;
}

// Room for as many topics as there are lines that start one, so the name map never grows
// (growing it walks every entry again, in no order memory likes).
void SourceCompiler::ReserveForTopics(std::string_view source) {
    constexpr std::string_view kHeader = "\n.topic";
    std::size_t headers = source.starts_with(kHeader.substr(1)) ? 1 : 0;
    for (std::size_t at = source.find(kHeader); at != std::string_view::npos;
         at = source.find(kHeader, at + 1)) {
        ++headers;
    }
    byName_.Reserve(headers);
    topics_.reserve(headers);
}

// The line with tabs expanded and a CR of a CR LF end dropped, in `text`, its UTF-8 characters
// as their CP437 bytes; false for a character that has no place in a help text.
bool SourceCompiler::CleanLine(int line, std::string_view raw, std::string& text) {
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    text.clear();
    Utf8Decoder decoder;
    int column = 0;  // of the character being read
    for (const char c : raw) {
        const auto b = static_cast<std::uint8_t>(c);
        if (!decoder.Pending() || (b & 0xC0) != 0x80) {
            if (decoder.Pending()) {
                Error(line, column, "malformed UTF-8: a character cut short");
                return false;
            }
            ++column;
        }
        char32_t ch = 0;
        const Utf8Decoder::Step step = decoder.Feed(b, ch);
        if (step == Utf8Decoder::Step::Pending) continue;
        if (step == Utf8Decoder::Step::Invalid) {
            char hex[8] = {};
            std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned>(b));
            Error(line, column, std::string("malformed UTF-8 (byte ") + hex + ")");
            return false;
        }
        if (!AddCharacter(line, column, ch, text)) return false;
    }
    if (decoder.Pending()) {
        Error(line, column, "malformed UTF-8: a character cut short");
        return false;
    }
    return true;
}

// Appends one character of the source to the line's text.
bool SourceCompiler::AddCharacter(int line, int column, char32_t ch, std::string& text) {
    if (ch == '\t') {
        text.append(kTabWidth - text.size() % kTabWidth, ' ');
        return true;
    }
    if (ch < 0x20 || ch == 0x7F) {
        Error(line, column, "control character " + std::to_string(ch) + " in the text");
        return false;
    }
    if (ch < 0x80) {
        text.push_back(static_cast<char>(ch));
        return true;
    }
    const std::optional<std::uint8_t> byte = UnicodeToCp437(ch);
    if (!byte) {
        Error(line, column, "character " + CodePointName(ch) + " has no code page 437 form");
        return false;
    }
    if (*byte < 0x20 || *byte == 0x7F) {
        // The glyph of a control code would be the code itself in the file (10 ends a line).
        Error(line, column,
              "character " + CodePointName(ch) + " is code page 437's control code " +
                  std::to_string(*byte) + ", which a help text cannot hold");
        return false;
    }
    text.push_back(static_cast<char>(*byte));
    return true;
}

void SourceCompiler::HandleLine(int line, const std::string& text) {
    if (!text.empty() && text[0] == ';') return;  // a comment changes nothing around it
    if (text.size() >= 2 && text[0] == '.' && std::isalpha(static_cast<unsigned char>(text[1]))) {
        HandleDirective(line, text);
        return;
    }
    if (Trim(text).empty()) {
        FlushParagraph();
        blankBefore_ = true;
        return;
    }
    AddTextLine(line, TrimEnd(text), IsBlank(text[0]));
}

void SourceCompiler::HandleDirective(int line, std::string_view text) {
    FlushParagraph();
    std::size_t wordEnd = 1;
    while (wordEnd < text.size() && std::isalpha(static_cast<unsigned char>(text[wordEnd]))) {
        ++wordEnd;
    }
    const std::string_view word = text.substr(1, wordEnd - 1);
    if (word != "topic") {
        Error(line, "unknown directive '." + std::string(word) + "'");
        return;
    }
    // ".topic=..." is a header run together; StartTopic reports it without a name.
    StartTopic(line, wordEnd < text.size() && !IsBlank(text[wordEnd]) ? std::string_view()
                                                                      : text.substr(wordEnd));
}

void SourceCompiler::StartTopic(int line, std::string_view rest) {
    FinishTopic();
    blankBefore_ = true;
    TopicDraft topic;
    topic.Line = line;
    topic.Valid = false;
    const std::size_t equals = rest.find('=');
    const std::string_view name = Trim(rest.substr(0, equals));
    if (equals == std::string_view::npos || name.empty()) {
        Error(line, "bad topic header: expected '.topic Name = context'");
    } else if (!IsName(name)) {
        Error(line, "bad topic name '" + std::string(name) +
                        "': use letters, digits and '_', starting with a letter");
    } else if (const std::string_view number = Trim(rest.substr(equals + 1));
               !ParseContext(number)) {
        Error(line,
              "bad help context '" + std::string(number) + "': give a number from 0 to 65535");
    } else {
        topic.Name = std::string(name);
        topic.Context = *ParseContext(number);
        topic.Valid = ReportDuplicates(line, topic);
        if (topic.Valid) {
            byName_.Add(topic.Name, NamedTopic{topics_.size(), topic.Context});
            byContext_[topic.Context] = static_cast<std::uint32_t>(topics_.size());
            topic.Topic = std::make_unique<THelpTopic>();
        }
    }
    topics_.push_back(std::move(topic));
}

// False after reporting an earlier valid topic of the same name or help context: the one of
// the same name only, if it also has the context, else both, the earlier first.
bool SourceCompiler::ReportDuplicates(int line, const TopicDraft& topic) {
    const NamedTopic* name = byName_.Find(topic.Name);
    const std::uint32_t context = byContext_[topic.Context];
    const std::size_t none = topics_.size();
    const std::size_t sameName = name != nullptr ? name->Index : none;
    std::size_t sameContext = context != kNoTopic ? context : none;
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
    std::vector<PendingRef>& refs = lineRefs_;
    out.clear();
    refs.clear();
    if (!ParseInline(line, keep ? text : Trim(text), out, refs)) return;
    const bool fresh = !paragraph_;
    if (fresh) {
        paragraph_.emplace();
        paragraph_->Keep = keep;
        paragraph_->Line = line;
        paragraph_->Joined = !blankBefore_ && topics_.back().Paragraphs > 0;
    }
    Paragraph& p = *paragraph_;
    if (!fresh) p.Text.push_back(keep ? '\n' : ' ');
    for (PendingRef& ref : refs) {
        ref.Offset += p.Text.size();
        p.Refs.push_back(std::move(ref));
    }
    p.Text += out;
}

// Copies a line's text to `out`, taking the cross-references out of it.
bool SourceCompiler::ParseInline(int line, std::string_view text, std::string& out,
                                 std::vector<PendingRef>& refs) {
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
        const std::size_t close = text.find('}', i + 1);
        const std::size_t nested = text.find('{', i + 1);
        if (close == std::string_view::npos) {
            Error(line, "cross-reference not closed: '}' missing on this line");
            return false;
        }
        if (nested < close) {
            Error(line, "'{' inside a cross-reference");
            return false;
        }
        const std::string_view body = text.substr(i + 1, close - i - 1);
        const std::size_t colon = body.rfind(':');
        if (colon == std::string_view::npos) {
            Error(line, "cross-reference '{" + std::string(body) +
                            "}' names no topic: write {text:TopicName}");
            return false;
        }
        const std::string_view shown = Trim(body.substr(0, colon));
        const std::string_view target = Trim(body.substr(colon + 1));
        if (shown.empty()) {
            Error(line, "cross-reference to '" + std::string(target) + "' shows no text");
            return false;
        }
        if (!IsName(target)) {
            Error(line, "bad topic name '" + std::string(target) + "' in cross-reference");
            return false;
        }
        refs.push_back(PendingRef{out.size(), shown.size(), std::string(target), line});
        out += shown;
        i = close + 1;
    }
    return true;
}

void SourceCompiler::FlushParagraph() {
    if (!paragraph_) return;
    if (paragraph_->Text.size() > kMaxHelpParagraphText) {
        Error(paragraph_->Line,
              "paragraph longer than " + std::to_string(kMaxHelpParagraphText) + " characters");
    } else if (topics_.back().Paragraphs >= kMaxHelpParagraphs) {
        Error(paragraph_->Line, "more than " + std::to_string(kMaxHelpParagraphs) +
                                    " paragraphs in topic '" + topics_.back().Name + "'");
    } else {
        TopicDraft& topic = topics_.back();
        const auto index = static_cast<std::uint16_t>(topic.Paragraphs++);
        if (topic.Topic) {
            std::uint8_t flags = paragraph_->Keep ? hpKeepLines : 0;
            if (paragraph_->Joined) flags |= hpJoined;
            topic.Topic->AddParagraph(paragraph_->Text, flags);
            for (PendingRef& ref : paragraph_->Refs) {
                links_.push_back(PendingLink{topics_.size() - 1, index, std::move(ref)});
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
    if (topic.Valid && topic.Paragraphs == 0 && !topic.SawText) {
        Error(topic.Line, "topic '" + topic.Name + "' has no text");
    }
}

// The hint for a cross-reference to an unknown topic: a topic whose name differs only in case
// (the greatest such name in byte order, should there be several).
std::string SourceCompiler::CaseHint(const std::string& target) {
    if (byLowerName_.empty()) {
        byName_.ForEach([&](const std::string& name, const NamedTopic&) {
            std::string& greatest = byLowerName_[Lower(name)];
            greatest = std::max(greatest, name);
        });
    }
    const auto found = byLowerName_.find(Lower(target));
    return found == byLowerName_.end() ? std::string() : " (did you mean '" + found->second + "'?)";
}

void SourceCompiler::Resolve(THelpCompilation& result) {
    for (const PendingLink& link : links_) {
        const PendingRef& ref = link.Ref;
        const NamedTopic* found = byName_.Find(ref.Target);
        if (found == nullptr) {
            Error(ref.Line,
                  "unknown topic '" + ref.Target + "' in cross-reference" + CaseHint(ref.Target));
            continue;
        }
        TopicDraft& draft = topics_[link.Topic];
        const THelpCrossRef crossRef{link.Paragraph, static_cast<std::uint16_t>(ref.Offset),
                                     static_cast<std::uint16_t>(ref.Length), found->Context};
        if (!draft.Topic->AddCrossRef(crossRef)) {
            Error(ref.Line, "more than " + std::to_string(kMaxHelpCrossRefs) +
                                " cross-references in topic '" + draft.Name + "'");
        }
    }
    result.Topics.reserve(byName_.Size());
    for (TopicDraft& draft : topics_) {
        if (!draft.Valid) continue;
        result.Topics.push_back(THelpSourceTopic{std::move(draft.Name), draft.Context, draft.Line,
                                                 std::move(draft.Topic)});
    }
}

bool ReadWholeFile(const std::string& name, std::string& text) {
    std::ifstream in(name, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return false;
    text = buffer.str();
    return true;
}

}  // namespace

THelpCompilation CompileHelpSource(std::string_view source, std::string_view fileName) {
    return SourceCompiler(fileName).Run(source);
}

int RunHelpCompiler(std::span<const std::string> args, std::ostream& err) {
    if (args.size() != 2) {
        err << "usage: kalviron-helpc SOURCE OUTPUT\n"
               "Compiles a plain-text help source into a help file.\n";
        return 2;
    }
    const std::string& sourceName = args[0];
    const std::string& outputName = args[1];
    std::string source;
    if (!ReadWholeFile(sourceName, source)) {
        err << sourceName << ": error: cannot read the file\n";
        return 2;
    }
    const THelpCompilation compiled = CompileHelpSource(source, sourceName);
    if (!compiled.Ok()) {
        for (const std::string& message : compiled.Errors) err << message << '\n';
        err << compiled.Errors.size() << (compiled.Errors.size() == 1 ? " error" : " errors")
            << "; " << outputName << " not written\n";
        std::remove(outputName.c_str());  // an older file must not pass for this source's
        return 1;
    }
    std::vector<THelpFileTopic> topics;
    for (const THelpSourceTopic& t : compiled.Topics) topics.emplace_back(t.Context, t.Topic.get());
    bool written = false;
    {
        TDosStream out(outputName, stCreate);
        written = out.Status == stOk && WriteHelpFile(out, topics);
    }
    if (!written) {
        err << outputName << ": error: cannot write the help file\n";
        std::remove(outputName.c_str());
        return 2;
    }
    return 0;
}

}  // namespace kalviron
