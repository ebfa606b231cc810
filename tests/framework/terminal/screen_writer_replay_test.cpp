// SPDX-License-Identifier: MIT
// The writer's output replayed on a small terminal of our own: whatever frames come, in whatever
// order, the terminal ends up showing each frame cell for cell (what a blank shows counted, not
// the foreground nobody sees), without ever scrolling, with the cursor where the frame has it.

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "framework/terminal/writer_fixtures.h"
#include "kalviron/base/unicode_text.h"
#include "kalviron/framework/terminal/screen_cell.h"
#include "kalviron/framework/terminal/tty/screen_writer.h"
#include "kalviron/framework/terminal/tty/terminal_colors.h"

namespace kalviron {

namespace {

// An xterm-like terminal with its relative moves and the margin behaviour asked for.
TTermCaps RelativeCaps(bool autoMargin, bool delayedWrap, bool moveWithAttributes) {
    TTermCaps c = WithRelativeMoves(XtermCaps());
    c.AutoMargin = autoMargin;
    c.DelayedWrap = delayedWrap;
    c.MoveWithAttributes = moveWithAttributes;
    return c;
}

// A terminal that understands exactly the strings above (and flags what it does not).
class TinyTerminal {
  public:
    struct Cell {
        // A cleared cell is a space in the default look, which is also how the terminal starts.
        std::string Glyph = " ";
        TLook Look;
    };

    TinyTerminal(int w, int h, bool autoMargin, bool delayedWrap)
        : w_(w),
          h_(h),
          autoMargin_(autoMargin),
          delayedWrap_(delayedWrap),
          cells_(static_cast<std::size_t>(w * h)) {}

    void Feed(std::string_view s) {
        // Step returns an index beyond i on every path, so the loop ends even on input it flags.
        // Position, attributes and a pending wrap carry over between calls, but half a sequence or
        // glyph does not, so each call must hold whole ones.
        for (std::size_t i = 0; i < s.size();) i = Step(s, i);
    }
    const Cell& At(int x, int y) const { return cells_[static_cast<std::size_t>(y * w_ + x)]; }
    int X() const { return x_; }
    int Y() const { return y_; }
    const std::string& Fault() const { return fault_; }

  private:
    std::size_t Step(std::string_view s, std::size_t i) {
        const char c = s[i];
        if (c == '\033') return Escape(s, i);
        if (c == '\r' || c == '\n' || c == '\b') {
            pending_ = false;
            last_ = -1;
            if (c == '\r') x_ = 0;
            if (c == '\n' && ++y_ >= h_) Fail("scrolled by a line feed");
            if (c == '\b' && --x_ < 0) Fail("back space at the margin");
            return i + 1;
        }
        if (static_cast<unsigned char>(c) < 0x20) {
            Fail("control byte " + std::to_string(int(c)));
            return i + 1;
        }
        std::size_t n = 1;
        while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
        Print(std::string(s.substr(i, n)));
        return i + n;
    }

    // As xterm does: a combining mark joins the character before the cursor, a wide character
    // takes two cells, and writing over half of one blanks its other half.
    void Print(const std::string& glyph) {
        const int width = GraphemeWidth(glyph);
        if (width == 0) {
            if (last_ < 0) return Fail("a combining mark with no base");
            cells_[static_cast<std::size_t>(last_)].Glyph += glyph;
            return;
        }
        if (pending_) {
            pending_ = false;
            x_ = 0;
            if (++y_ >= h_) Fail("scrolled by a wrap");
        }
        if (x_ < 0 || x_ >= w_ || y_ < 0 || y_ >= h_) return Fail("printed off the screen");
        if (x_ + width > w_) return Fail("a wide character at the margin");
        for (int x = x_; x < x_ + width; ++x) Unpair(x);
        cells_[static_cast<std::size_t>(y_ * w_ + x_)] = {acs_ ? "acs:" + glyph : glyph, look_};
        last_ = y_ * w_ + x_;
        if (width == 2) cells_[static_cast<std::size_t>(y_ * w_ + x_ + 1)] = {"", look_};
        x_ += width - 1;
        if (x_ + 1 < w_) {
            ++x_;
        } else if (autoMargin_ && delayedWrap_) {
            pending_ = true;
        } else if (autoMargin_) {
            x_ = 0;
            if (++y_ >= h_) Fail("scrolled at the last cell");
        }
    }

    // The cell at x of the cursor's row is written over: the other half of a wide character
    // there becomes a blank.
    void Unpair(int x) {
        auto cell = [this](int at) -> Cell& {
            return cells_[static_cast<std::size_t>(y_ * w_ + at)];
        };
        if (cell(x).Glyph.empty() && x > 0) cell(x - 1) = Cell{" ", cell(x - 1).Look};
        if (x + 1 < w_ && cell(x + 1).Glyph.empty()) cell(x + 1) = Cell{" ", cell(x + 1).Look};
    }

    // As on a DEC terminal, only what moves the cursor ends a pending wrap; attributes and
    // character sets leave it.
    std::size_t Escape(std::string_view s, std::size_t i) {
        if (s.substr(i, 3) == "\033(0") return acs_ = true, i + 3;
        if (s.substr(i, 3) == "\033(B") return acs_ = false, i + 3;
        if (s.substr(i, 2) != "\033[") return Fail("unknown escape"), i + 1;
        std::size_t j = i + 2;
        const bool question = j < s.size() && s[j] == '?';
        if (question) ++j;
        std::vector<int> p{0};
        for (; j < s.size() && ((s[j] >= '0' && s[j] <= '9') || s[j] == ';'); ++j) {
            if (s[j] == ';') {
                p.push_back(0);
            } else {
                p.back() = p.back() * 10 + (s[j] - '0');
            }
        }
        if (j + 1 < s.size() && s[j] == ' ' && s[j + 1] == 'q') return j + 2;  // cursor shape
        if (j >= s.size()) return Fail("cut short"), j;
        const char f = s[j];
        const int n = std::max(p[0], 1);
        if (!question && f != 'm') {
            pending_ = false;
            last_ = -1;
        }
        if (question) {
            if (f != 'h' && f != 'l') Fail("unknown private mode");
        } else if (f == 'H') {
            y_ = std::max(p[0], 1) - 1;
            x_ = p.size() > 1 ? std::max(p[1], 1) - 1 : 0;
        } else if (f == 'J') {
            for (auto& cell : cells_) cell = Cell{};
        } else if (f == 'C') {
            x_ += n;
        } else if (f == 'D') {
            x_ -= n;
        } else if (f == 'A') {
            y_ -= n;
        } else if (f == 'B') {
            y_ += n;
        } else if (f == 'G') {
            x_ = n - 1;
        } else if (f == 'm') {
            Sgr(p);
        } else {
            Fail(std::string("unknown sequence ") + f);
        }
        if (x_ < 0 || x_ >= w_ || y_ < 0 || y_ >= h_) Fail("moved off the screen");
        return j + 1;
    }

    void Sgr(const std::vector<int>& p) {
        // Parameters apply in turn, so 0;7 drops everything and then sets reverse. No code that
        // ends a single attribute is accepted: 0 is the one way to lose bold or a colour.
        for (int v : p) {
            if (v == 0) {
                look_ = TLook{};
            } else if (v == 1) {
                look_.Bold = true;
            } else if (v == 2) {
                look_.Dim = true;
            } else if (v == 4) {
                look_.Underline = true;
            } else if (v == 7) {
                look_.Reverse = true;
            } else if (v >= 30 && v <= 37) {
                look_.Fg = v - 30;
            } else if (v >= 90 && v <= 97) {
                look_.Fg = v - 90 + 8;
            } else if (v >= 40 && v <= 47) {
                look_.Bg = v - 40;
            } else if (v >= 100 && v <= 107) {
                look_.Bg = v - 100 + 8;
            } else {
                Fail("unknown attribute " + std::to_string(v));
            }
        }
    }

    void Fail(const std::string& what) {
        // Only the first fault is kept, as later ones are often its consequences.
        if (fault_.empty()) fault_ = what;
    }

    int w_, h_;
    bool autoMargin_, delayedWrap_;
    std::vector<Cell> cells_;
    int x_ = 0, y_ = 0;
    bool pending_ = false;
    int last_ = -1;  // the cell printed last, which a combining mark joins
    bool acs_ = false;
    TLook look_;
    std::string fault_;
};

// What shows of a look on a blank: the background, unless reverse video or an underline bring
// in the foreground.
TLook Visible(TLook l, bool blank) {
    if (blank && !l.Reverse && !l.Underline) {
        // Sgr never stores -2, so once both sides of a comparison have it, foregrounds that differ
        // on a blank compare equal: 0x17 and 0x1F match, 0x17 and 0x2E still differ in the
        // background.
        l.Fg = -2;
        l.Bold = l.Dim = false;
    }
    return l;
}

// What a terminal shows for a cell of a frame: the glyph of a CP437 character; any other
// grapheme as itself (UTF-8), as its base's glyph where that is of CP437, or as '?' per cell
// ("" for the right half of a wide one, as TinyTerminal keeps it).
std::string Expected(const TScreenBuffer& frame, int x, int y, const TGlyphTable& glyphs,
                     bool utf8) {
    const TScreenCell& cell = frame.At(x, y);
    auto glyph = [&glyphs](char32_t u) -> std::optional<std::string> {
        const std::optional<std::uint8_t> byte = UnicodeToCp437(u);
        if (!byte || Cp437ToUnicode(*byte) != u) return std::nullopt;
        const TGlyph& g = glyphs[*byte];
        return g.Acs ? "acs:" + g.Bytes : g.Bytes;
    };
    if (cell.IsContinuation()) return utf8 ? "" : "?";
    if (cell.Part == TCellPart::Narrow && !IsInternedGrapheme(cell.Char)) {
        if (auto g = glyph(cell.Char)) return *g;
    }
    if (utf8) {
        std::string text;
        AppendCellText(text, cell.Char);
        return text;
    }
    if (cell.IsWide()) return "?";
    return glyph(CellBase(cell.Char)).value_or("?");
}

// Frames made of `pieces` (one cell, or the two halves of a wide character), written in runs
// and mended as the views mend them, replayed on each kind of terminal.
void ReplayFrames(const std::vector<std::vector<TScreenCell>>& pieces) {
    struct Case {
        const char* Name;
        bool AutoMargin, DelayedWrap, MoveWithAttributes;
        TColorDepth Depth;
    };
    const Case cases[] = {
        {"xterm-like", true, true, true, TColorDepth::Sixteen},
        {"wraps at once", true, false, true, TColorDepth::Eight},
        {"no wrap", false, false, true, TColorDepth::Sixteen},
        {"no moves with attributes, no colours", true, true, false, TColorDepth::None},
    };
    const std::uint8_t attrs[] = {0x07, 0x70, 0x1F, 0x17, 0x7F, 0x0F, 0x01, 0x2E, 0x08};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const TLookTable looks = MakeLookTable(c.Depth);
        for (bool utf8 : {true, false}) {
            SCOPED_TRACE(utf8 ? "UTF-8" : "no UTF-8");
            const TGlyphTable glyphs = MakeGlyphTable(
                utf8, [](char32_t) { return 1; }, [](char l) { return l == 'a' ? '\0' : l; });
            TTermCaps caps = RelativeCaps(c.AutoMargin, c.DelayedWrap, c.MoveWithAttributes);
            caps.Utf8 = utf8;
            ScreenWriter writer(caps, glyphs, looks);
            const TPoint size{23, 7};
            TinyTerminal term(size.x, size.y, c.AutoMargin, c.DelayedWrap);
            std::mt19937 random(12345);
            auto pick = [&random](const auto& table) { return table[random() % std::size(table)]; };
            TScreenBuffer frame(size);
            for (int step = 0; step < 300; ++step) {
                const int changes = step % 10 == 0 ? size.x * size.y : int(random() % 12);
                for (int i = 0; i < changes; ++i) {
                    const int y = int(random() % unsigned(size.y));
                    const int from = int(random() % unsigned(size.x));
                    const int run = int(random() % 6) + 1;
                    std::vector<TScreenCell> piece = pick(pieces);
                    const std::uint8_t attr = pick(attrs);
                    for (TScreenCell& cell : piece) cell.Attr = attr;
                    int x = from;
                    for (int k = 0; k < run; ++k) {
                        for (const TScreenCell& cell : piece) {
                            if (x < size.x) frame.At(x++, y) = cell;
                        }
                    }
                    MendWideCells(&frame.At(0, y), size.x, from, x);
                }
                TCursorState cursor;
                cursor.Visible = random() % 2 == 0;
                cursor.Where = {int(random() % unsigned(size.x)), int(random() % unsigned(size.y))};
                if (step == 150) writer.Invalidate();
                std::string out;
                writer.Frame(frame, size, cursor, out);
                term.Feed(out);
                ASSERT_EQ(term.Fault(), "") << "step " << step;
                for (int y = 0; y < size.y; ++y) {
                    for (int x = 0; x < size.x; ++x) {
                        const TScreenCell want = frame.At(x, y);
                        const int last = x + (want.IsWide() ? 1 : 0);
                        if (c.AutoMargin && !c.DelayedWrap && last == size.x - 1 &&
                            y == size.y - 1) {
                            continue;  // never sent: it would scroll
                        }
                        const std::string glyph = Expected(frame, x, y, glyphs, utf8);
                        const bool blank = glyph == " ";
                        const auto& got = term.At(x, y);
                        ASSERT_EQ(got.Glyph, glyph) << "step " << step << " at " << x << "," << y;
                        ASSERT_EQ(Visible(got.Look, blank), Visible(looks[want.Attr], blank))
                            << "step " << step << " at " << x << "," << y;
                    }
                }
                if (cursor.Visible) {
                    ASSERT_EQ(term.X(), cursor.Where.x) << "step " << step;
                    ASSERT_EQ(term.Y(), cursor.Where.y) << "step " << step;
                }
            }
        }
    }
}

// Bytes and attributes that make the cases that matter: blanks of several looks, line drawing,
// a wide character's stand-in, attributes differing only in the foreground.
TEST(TermScreenWriterReplay, EveryFrameShowsCellForCell) {
    std::vector<std::vector<TScreenCell>> pieces;
    const std::uint8_t chars[] = {' ', ' ', ' ', 'a', 'B', 0xC4, 0xB0, 0xDB, 0x00, 0xFF};
    for (const std::uint8_t c : chars) {
        pieces.push_back({Cp437Cell(c, 0x07)});
    }
    ReplayFrames(pieces);
}

// Wide characters among the others, overwritten by halves; a letter with a combining mark; a
// character outside CP437; the cursor where the writer thinks it is after each.
TEST(TermScreenWriterReplay, WideCharactersAndCombiningMarksShowCellForCell) {
    const TScreenCell wide{U'\u65E5', 0x07, TCellPart::Wide};
    const TScreenCell right{0, 0x07, TCellPart::Continuation};
    const std::vector<std::vector<TScreenCell>> pieces = {
        {Cp437Cell(' ', 0x07)},
        {Cp437Cell('a', 0x07)},
        {Cp437Cell(0xC4, 0x07)},
        {wide, right},
        {{U'\uFF21', 0x07, TCellPart::Wide}, right},  // fullwidth A
        {{InternGrapheme("e\xCC\x81"), 0x07}},
        {{U'\u0151', 0x07}},  // o with double acute: no CP437 form
    };
    ReplayFrames(pieces);
}

}  // namespace

}  // namespace kalviron
