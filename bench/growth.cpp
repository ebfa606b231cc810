// SPDX-License-Identifier: MIT
// How the cost of the framework's bulk work grows with its size: the help compiler over N
// topics, a help topic of N paragraphs drawn and walked, and a group of N views built (also on
// the screen), stored, loaded and walked. Each figure is the time per unit (topic, line,
// cross-reference, view) at each size, the best of several runs; work that grows linearly keeps
// that figure flat, so the last line of each table gives the spread (largest over smallest), to be
// at most 1.5.
//
//   kalviron-growth [SCALE]   (SCALE, default 1, multiplies every size, e.g. 0.1 for a quick look)

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "help_compiler.h"
#include "kalviron/framework/controls/stream_types.h"
#include "kalviron/framework/controls/t_input_line.h"
#include "kalviron/framework/controls/t_label.h"
#include "kalviron/framework/help/help_file.h"
#include "kalviron/framework/help/t_help_viewer.h"
#include "kalviron/framework/streams/t_memory_stream.h"
#include "kalviron/framework/terminal/keys.h"
#include "kalviron/framework/terminal/memory_terminal.h"
#include "kalviron/framework/views/t_application.h"
#include "kalviron/framework/views/t_desktop.h"
#include "kalviron/framework/views/t_group.h"

namespace kalviron {

namespace {

using Clock = std::chrono::steady_clock;

// The best of some runs of `run`, in seconds: as many as fit in half a second, at least two.
double BestSeconds(const std::function<void()>& run) {
    constexpr double kBudget = 0.5;
    constexpr int kMaxRuns = 1000;
    double best = 1e300;
    double total = 0;
    for (int i = 0; i < kMaxRuns && (i < 2 || total < kBudget); ++i) {
        const auto start = Clock::now();
        run();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        best = std::min(best, seconds);
        total += seconds;
    }
    return best;
}

// One table: a figure per size, then the spread.
class Table {
  public:
    Table(const char* title, const char* sizeName, const char* unitName) : unit_(unitName) {
        std::printf("\n== %s\n%10s %10s %14s\n", title, sizeName, unitName,
                    (std::string("ns per ") + unitName).c_str());
    }
    void Add(std::size_t size, std::size_t units, double seconds) {
        const double perUnit = seconds * 1e9 / static_cast<double>(std::max<std::size_t>(units, 1));
        figures_.push_back(perUnit);
        std::printf("%10zu %10zu %14.1f\n", size, units, perUnit);
    }
    ~Table() {
        if (figures_.empty()) return;
        const auto [low, high] = std::minmax_element(figures_.begin(), figures_.end());
        std::printf("%10s spread %.2f (largest over smallest per %s; target at most 1.50)\n", "",
                    *high / *low, unit_);
    }
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

  private:
    const char* unit_;
    std::vector<double> figures_;
};

std::size_t Scaled(std::size_t n, double scale) {
    return std::max<std::size_t>(1, static_cast<std::size_t>(static_cast<double>(n) * scale));
}

// --- the help compiler ---

// A source of `topics` topics, each with a wrapping paragraph that leads to two others and an
// indented block.
std::string HelpSource(std::size_t topics) {
    std::string source = "; generated\n";
    for (std::size_t i = 0; i < topics; ++i) {
        const std::string name = "Topic" + std::to_string(i);
        source += ".topic " + name + " = " + std::to_string(i) + "\n";
        source += "This is " + name +
                  ". It tells of the cache and leads on to {the next one:Topic" +
                  std::to_string((i + 1) % topics) + "}\nand to {another one:Topic" +
                  std::to_string((i * 7 + 3) % topics) + "} further away, in a few more words.\n\n";
        source += "  An indented block\n  keeps its lines.\n\n";
    }
    return source;
}

void CompileAndWrite(const std::string& source) {
    const THelpCompilation compiled = CompileHelpSource(source, "growth.txt");
    if (!compiled.Ok()) {
        std::fprintf(stderr, "growth: %s\n", compiled.Errors.front().c_str());
        std::exit(1);
    }
    std::vector<THelpFileTopic> topics;
    topics.reserve(compiled.Topics.size());
    for (const THelpSourceTopic& t : compiled.Topics) topics.emplace_back(t.Context, t.Topic.get());
    TMemoryStream out;
    if (!WriteHelpFile(out, topics)) std::exit(1);
}

void HelpCompilerTable(double scale) {
    Table table("help compiler: compile a source and write the help file", "topics", "topic");
    for (const std::size_t factor : {1u, 10u, 100u}) {
        const std::size_t topics = std::min<std::size_t>(Scaled(440 * factor, scale), 65536);
        const std::string source = HelpSource(topics);
        table.Add(topics, topics, BestSeconds([&] { CompileAndWrite(source); }));
    }
}

// --- a help topic ---

// The application the viewers draw into.
class TGrowthApp : public TApplication {
  public:
    explicit TGrowthApp(Terminal& t) : TApplication(t) { InitViews(); }
};

// A help file of one topic (context 1) with `paragraphs` paragraphs of three lines or so at 78
// columns, each with one cross-reference in its second line.
std::vector<std::uint8_t> LongTopicFile(std::size_t paragraphs) {
    THelpTopic topic;
    const std::string filler = "the cache of the processor holds lines of memory it read ";
    for (std::size_t i = 0; i < paragraphs; ++i) {
        const std::string text = "Paragraph " + std::to_string(i) + ": " + filler + filler;
        const std::string ref = "see the index";
        topic.AddParagraph(text + ref + " and " + filler, 0);
        topic.AddCrossRef(THelpCrossRef{static_cast<std::uint16_t>(i),
                                        static_cast<std::uint16_t>(text.size()),
                                        static_cast<std::uint16_t>(ref.size()), 0});
    }
    RegisterHelpFile();
    const std::vector<THelpFileTopic> topics{{1, &topic}};
    TMemoryStream out;
    if (!WriteHelpFile(out, topics)) std::exit(1);
    return {out.Bytes().begin(), out.Bytes().end()};
}

void HelpTopicTables(double scale) {
    MemoryTerminal terminal({80, 25});
    TGrowthApp app(terminal);
    struct Case {
        std::size_t paragraphs;
        THelpViewer* viewer;
    };
    std::vector<Case> cases;
    for (const std::size_t factor : {1u, 10u, 100u}) {
        const std::size_t paragraphs = std::min<std::size_t>(Scaled(40 * factor, scale), 4000);
        auto stream = std::make_unique<TMemoryStream>(LongTopicFile(paragraphs));
        auto file = std::make_unique<THelpFile>(stream.release());
        cases.push_back({paragraphs, DeskTop->Insert(std::make_unique<THelpViewer>(
                                         TRect(1, 1, 79, 21), nullptr, nullptr, std::move(file),
                                         std::uint16_t{1}))});
    }
    {
        Table table("help topic: draw every line, a screenful at a time", "paragraphs", "line");
        for (const Case& c : cases) {
            DeskTop->MakeFront(c.viewer);
            const THelpTopic& topic = c.viewer->Topic();
            const int lines = topic.NumLines();
            table.Add(c.paragraphs, static_cast<std::size_t>(lines), BestSeconds([&] {
                          for (int y = 0; y < lines; y += c.viewer->Size.y) {
                              c.viewer->Delta = {0, y};
                              c.viewer->DrawView();
                          }
                      }));
        }
    }
    {
        Table table("help topic: Tab through every cross-reference", "paragraphs",
                    "cross-reference");
        for (const Case& c : cases) {
            DeskTop->MakeFront(c.viewer);
            const auto refs = static_cast<std::size_t>(c.viewer->Topic().NumCrossRefs());
            table.Add(c.paragraphs, refs, BestSeconds([&] {
                          for (std::size_t i = 0; i < refs; ++i) {
                              TEvent tab = TEvent::Key(kbTab);
                              c.viewer->HandleEvent(tab);
                          }
                      }));
        }
    }
}

// --- a group of views ---

// `views` views in pairs, into `group`: an input line and the label that names it, a pair to a
// row, the rows starting again from the top every `rows`.
void AddViews(TGroup& group, std::size_t views, std::size_t rows) {
    for (std::size_t i = 0; i + 1 < views; i += 2) {
        const int row = static_cast<int>((i / 2) % rows);
        auto* line = group.Insert(std::make_unique<TInputLine>(TRect(12, row, 40, row + 1), 20));
        group.Insert(std::make_unique<TLabel>(TRect(0, row, 11, row + 1), "~N~ame", line));
    }
}

std::unique_ptr<TGroup> GroupOfViews(std::size_t views) {
    auto group = std::make_unique<TGroup>(TRect(0, 0, 80, 25));
    AddViews(*group, views, views);
    return group;
}

std::vector<std::uint8_t> Stored(const TGroup& group) {
    TMemoryStream out;
    out.Put(&group);
    if (out.Status != stOk) std::exit(1);
    return {out.Bytes().begin(), out.Bytes().end()};
}

void GroupTables(double scale) {
    RegisterViews();
    MemoryTerminal terminal({80, 25});
    TGrowthApp app(terminal);
    std::vector<std::size_t> sizes;
    for (const std::size_t n : {320u, 3200u, 4000u, 8000u, 16000u, 32000u}) {
        sizes.push_back(std::min<std::size_t>(Scaled(n, scale) & ~std::size_t{1}, 65534));
    }
    struct Step {
        const char* title;
        std::function<void(std::size_t)> run;
    };
    std::unique_ptr<TGroup> group;
    std::vector<std::uint8_t> bytes;
    const std::vector<Step> steps{
        {"group: insert N views", [&](std::size_t n) { group = GroupOfViews(n); }},
        {"group on the screen: insert N views (each drawn), then close it",
         [&](std::size_t n) {
             // Not focused: a focused view tells each of its peers, so that labels light up.
             auto onScreen = std::make_unique<TGroup>(TRect(0, 0, 80, 23));
             onScreen->Options &= static_cast<std::uint16_t>(~ofSelectable);
             TGroup* shown = DeskTop->Insert(std::move(onScreen));
             AddViews(*shown, n, 23);
             delete shown;
         }},
        {"group: store", [&](std::size_t) { bytes = Stored(*group); }},
        {"group: load",
         [&](std::size_t) {
             TMemoryStream in = TMemoryStream::ReadOnly(bytes);
             if (!in.GetAs<TGroup>() || in.Status != stOk) std::exit(1);
         }},
        {"group: ForEach",
         [&](std::size_t) {
             std::size_t visited = 0;
             group->ForEach([&](TView*) { ++visited; });
             if (visited != group->Subviews().size()) std::exit(1);
         }},
        {"group: a broadcast to every view",
         [&](std::size_t) {
             TEvent event = TEvent::Broadcast(cmReceivedFocus, nullptr);
             group->HandleEvent(event);
         }},
        {"group: Valid (every view asked)",
         [&](std::size_t) {
             if (!group->Valid(cmValid)) std::exit(1);
         }},
    };
    // Every step runs at every size before the next size, since each step uses the last's work.
    std::vector<std::vector<double>> seconds(steps.size());
    for (const std::size_t n : sizes) {
        for (std::size_t s = 0; s < steps.size(); ++s) {
            seconds[s].push_back(BestSeconds([&] { steps[s].run(n); }));
        }
    }
    for (std::size_t s = 0; s < steps.size(); ++s) {
        Table table(steps[s].title, "views", "view");
        for (std::size_t i = 0; i < sizes.size(); ++i) table.Add(sizes[i], sizes[i], seconds[s][i]);
    }
}

}  // namespace

}  // namespace kalviron

using namespace kalviron;

int main(int argc, char** argv) {
    const double scale = argc > 1 ? std::atof(argv[1]) : 1.0;
    if (!(scale > 0)) {
        std::fprintf(stderr, "usage: kalviron-growth [SCALE]\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Freed memory stays with the process: otherwise each large run gives its memory back and
    // faults it in again, and the figures of the large sizes measure the kernel.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    HelpCompilerTable(scale);
    HelpTopicTables(scale);
    GroupTables(scale);
    return 0;
}
