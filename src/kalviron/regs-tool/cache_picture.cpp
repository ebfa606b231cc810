// SPDX-License-Identifier: MIT
#include "kalviron/regs-tool/cache_picture.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace kalviron {

namespace {

// The values serve as indexes into kMarks, through casts in Paint and Legend, so the two orders
// must stay the same.
enum class Mark { Cached, NotCached, BoardDecides, Partly };

struct MarkLook {
    std::string_view ascii;
    std::string_view utf8;
    std::string_view colour;  // the SGR parameters
    std::string_view legend;
};

// By Mark, in the order of the legend.
constexpr std::array<MarkLook, 4> kMarks = {{
    {".", "\u2591", "32", "cached"},
    {"#", "\u2588", "31", "not cached"},
    {"?", "\u2592", "36", "the board decides (KEN)"},
    {"+", "\u2593", "33", "partly not cached"},
}};

struct Row {
    std::string_view title;
    Address start;
    Address cell;
    std::size_t cells;
    std::size_t labelEvery;  // cells between two labels of the scale
};

// The rows join without a gap: 64 cells of 16K end at 1M, and 60 cells of 256K cover the 15M from
// there to 16M, where kAbove16M starts. Labels fall every 128K in the first row and every 1M in
// the second.
constexpr std::array<Row, 2> kRows = {{
    {"0 to 1M, 16K a cell (the display memory 640K-768K)", 0, 16 * kKB, 64, 8},
    {"1M to 16M, 256K a cell", kMB, 256 * kKB, 60, 4},
}};

constexpr AddressRange kAbove16M{16 * kMB, kAddressSpaceEnd};
constexpr std::string_view kIndent = "  ";

// Holds the map by reference, so the map must outlive the painter. MarkOf records whether a partly
// covered range was met, and Legend reads that, so the rows and the line above 16M have to be made
// before the legend.
class Painter {
  public:
    Painter(const CacheMap& map, OutputLook look) : map_(map), look_(look) {}

    Mark MarkOf(AddressRange range) {
        const Coverage coverage = map_.CoverageOf(range);
        // Coverage is looked at before KEN: a range that is wholly or partly uncached gets its
        // mark whatever KEN says, and KEN only separates the two marks for a range nothing covers.
        const Mark mark = coverage == Coverage::All    ? Mark::NotCached
                          : coverage == Coverage::Part ? Mark::Partly
                          : map_.Ken()                 ? Mark::BoardDecides
                                                       : Mark::Cached;
        if (mark == Mark::Partly) partlyShown_ = true;
        return mark;
    }

    // `count` cells of one mark, coloured as one run.
    void Paint(std::string& out, Mark mark, std::size_t count) const {
        const MarkLook& m = kMarks[static_cast<std::size_t>(mark)];
        if (look_.colour) out += "\033[" + std::string(m.colour) + "m";
        for (std::size_t i = 0; i < count; ++i) out += look_.utf8 ? m.utf8 : m.ascii;
        if (look_.colour) out += "\033[0m";
    }

    std::string Cells(const Row& row) {
        std::string out(kIndent);
        // This first value is never painted by itself, because a length of 0 keeps the loop from
        // painting before the first cell is counted.
        Mark run = Mark::Cached;
        std::size_t length = 0;
        for (std::size_t i = 0; i < row.cells; ++i) {
            const Address start = row.start + i * row.cell;
            const Mark mark = MarkOf({start, start + row.cell});
            // A run is painted when the mark changes. With only 640K-1M uncached and KEN clear,
            // the first row becomes 40 cached cells and then 24 uncached ones, with one pair of
            // colour codes for each run.
            if (length > 0 && mark != run) {
                Paint(out, run, length);
                length = 0;
            }
            run = mark;
            ++length;
        }
        // The loop paints a run only when another follows, so the last one is still waiting here.
        Paint(out, run, length);
        return out + "\n";
    }

    // Every label starts under the cell at its address; the last one stands after the row.
    static std::string Scale(const Row& row) {
        std::string line;
        // The bound includes row.cells, which adds the label for the end of the row: i = 64 gives
        // 1M in the first row.
        for (std::size_t i = 0; i <= row.cells; i += row.labelEvery) {
            // Pads the line to column i. A label must be shorter than labelEvery, or this would
            // cut it or leave no blank before the next one.
            line.resize(i, ' ');
            line += SizeText(row.start + i * row.cell);
        }
        return std::string(kIndent) + line + "\n";
    }

    std::string Above16M() {
        const Mark mark = MarkOf(kAbove16M);
        std::string out(kIndent);
        Paint(out, mark, 1);
        out += " " + SizeText(kAbove16M.start) + " to " + SizeText(kAbove16M.end) + ": ";
        const std::string causes = " (" + map_.CausesIn(kAbove16M).Names() + ")";
        switch (mark) {
            case Mark::NotCached:
                return out + "not cached" + causes + "\n";
            case Mark::Partly:
                return out + SizeText(map_.UncachedBytesIn(kAbove16M)) + " of " +
                       SizeText(kAbove16M.Size()) + " not cached" + causes +
                       (map_.Ken() ? ", the board decides about the rest" : ", the rest cached") +
                       "\n";
            // Neither mark has causes to name, so both leave the switch and share the plain ending
            // below.
            case Mark::Cached:
            case Mark::BoardDecides:
                break;
        }
        return out + (map_.Ken() ? "the board decides" : "cached") + "\n";
    }

    std::string Legend() const {
        std::string out(kIndent);
        for (std::size_t i = 0; i < kMarks.size(); ++i) {
            const auto mark = static_cast<Mark>(i);
            // Marks that cannot occur or did not occur are left out, while cached and not cached
            // are always explained. Cached comes first and is never skipped, so the separator
            // below needs only i > 0.
            if (mark == Mark::BoardDecides && !map_.Ken()) continue;
            if (mark == Mark::Partly && !partlyShown_) continue;
            if (i > 0) out += "   ";
            Paint(out, mark, 1);
            out += " ";
            out += kMarks[i].legend;
        }
        return out + "\n";
    }

  private:
    const CacheMap& map_;
    OutputLook look_;
    bool partlyShown_ = false;
};

}  // namespace

std::string CachePicture(const CacheMap& map, OutputLook look) {
    Painter painter(map, look);
    std::string out;
    for (const Row& row : kRows) {
        out += std::string(kIndent) + std::string(row.title) + "\n";
        out += painter.Cells(row);
        out += Painter::Scale(row) + "\n";
    }
    // This call can still set partlyShown_, so it must stay ahead of Legend.
    out += painter.Above16M() + "\n";
    return out + painter.Legend();
}

}  // namespace kalviron
