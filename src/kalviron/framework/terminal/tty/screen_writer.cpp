// SPDX-License-Identifier: MIT
#include "kalviron/framework/terminal/tty/screen_writer.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>

#include "kalviron/base/unicode_text.h"
#include "kalviron/framework/terminal/cp437.h"
#include "kalviron/framework/terminal/screen_cell.h"

namespace kalviron {

namespace {

// The parameters of a plain SGR sequence (ESC [ digits and semicolons m), to combine several
// into one; false for anything else.
bool SgrParameters(std::string_view s, std::string_view& params) {
    if (s.size() < 3 || s[0] != '\033' || s[1] != '[' || s.back() != 'm') return false;
    params = s.substr(2, s.size() - 3);
    if (!std::all_of(params.begin(), params.end(),
                     [](char c) { return (c >= '0' && c <= '9') || c == ';'; })) {
        return false;
    }
    if (params.empty()) params = "0";
    return true;
}

// The parts one after the other, runs of plain SGR sequences combined into one.
void AppendCombined(const std::string_view* parts, std::size_t count, std::string& out) {
    std::string run;
    auto flush = [&] {
        if (run.empty()) return;
        out.append("\033[").append(run).push_back('m');
        run.clear();
    };
    for (std::size_t i = 0; i < count; ++i) {
        std::string_view params;
        if (SgrParameters(parts[i], params)) {
            if (!run.empty()) run.push_back(';');
            run.append(params);
        } else {
            flush();
            out.append(parts[i]);
        }
    }
    flush();
}

// The CP437 byte of a narrow cell whose character the code page shows as itself (not one of its
// look-alikes): the glyph table draws it.
std::optional<std::uint8_t> Cp437Of(const TScreenCell& cell) {
    if (cell.Part != TCellPart::Narrow) return std::nullopt;
    const std::optional<std::uint8_t> byte = UnicodeToCp437(cell.Char);
    if (!byte || Cp437ToUnicode(*byte) != cell.Char) return std::nullopt;
    return byte;
}

int ColumnsOf(const TScreenCell& cell) {
    return cell.IsWide() ? 2 : 1;
}

bool HasVideoMode(const TLook& l) {
    return l.Bold || l.Dim || l.Reverse || l.Underline;
}

bool IsControl(unsigned char c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

// What shows of a look on a blank cell: its background, unless reverse video or an underline
// bring the foreground in.
TLook BlankLook(TLook l) {
    if (!l.Reverse && !l.Underline) {
        l.Fg = -2;
        l.Bold = l.Dim = false;
    }
    return l;
}

// Appends `one` `n` times, or nothing when `one` is empty or `n` too large to be worth it.
bool Repeated(const std::string& one, int n, std::string& out) {
    if (one.empty() || n > 8) return false;
    out.clear();
    for (int i = 0; i < n; ++i) out += one;
    return true;
}

// `candidate` in `best` where there is one (`has`) and it is shorter, or none was found yet.
void KeepShorter(bool has, const std::string& candidate, std::string& best, bool& found) {
    if (!has) return;
    if (!found || candidate.size() < best.size()) {
        best = candidate;
        found = true;
    }
}

}  // namespace

TGlyphTable MakeGlyphTable(bool utf8, const std::function<int(char32_t)>& columns,
                           const std::function<char(char)>& lineDrawing) {
    TGlyphTable table{};
    for (int c = 0; c < 256; ++c) {
        const auto byte = static_cast<std::uint8_t>(c);
        TGlyph& g = table[byte];
        const char32_t u = Cp437ToUnicode(byte);
        if (utf8 && columns(u) == 1) {
            g.Bytes.clear();
            AppendUtf8(g.Bytes, u);
            continue;
        }
        const TCp437Fallback f = Cp437Fallback(byte);
        const char drawn = f.Acs != 0 ? lineDrawing(f.Acs) : '\0';
        if (drawn != '\0' && !IsControl(static_cast<unsigned char>(drawn))) {
            g.Bytes = std::string(1, drawn);
            g.Acs = true;
        } else {
            g.Bytes = std::string(1, f.Ascii);
        }
    }
    return table;
}

const std::string& ScreenWriter::CachedFormat::operator()(int n) {
    static const std::string none;
    if (!format_ || n < 0) return none;
    const auto i = static_cast<std::size_t>(n);
    if (i >= cache_.size()) cache_.resize(i + 1);
    if (cache_[i].empty()) cache_[i] = format_(n);
    return cache_[i];
}

ScreenWriter::ScreenWriter(TTermCaps caps, const TGlyphTable& glyphs, const TLookTable& looks)
    : caps_(std::move(caps)),
      glyphs_(glyphs),
      looks_(looks),
      right_(caps_.Right),
      left_(caps_.Left),
      up_(caps_.Up),
      down_(caps_.Down),
      column_(caps_.Column),
      foreground_(caps_.Foreground),
      background_(caps_.Background),
      shapeFormat_(caps_.CursorShape) {
    for (std::size_t i = 0; i < 256; ++i) {
        blank_[i] = glyphs_[i].Bytes == " " && !glyphs_[i].Acs;
        blankLooks_[i] = BlankLook(looks_[i]);
    }
    Invalidate();
}

void ScreenWriter::Invalidate() {
    repaint_ = true;
    lookKnown_ = false;
    acs_ = true;  // unknown: the next change turns it off explicitly
    posKnown_ = false;
    wrapRow_ = -1;
    cursorLevel_ = -1;
    shape_ = -1;
}

void ScreenWriter::Leave(std::string& out) {
    SetAcs(false, out);
    if (!lookKnown_ || look_ != TLook{}) out += caps_.Reset;
    if (shape_ >= 0) out += caps_.CursorShapeReset;
    if (cursorLevel_ != 1) out += caps_.CursorNormal;
    Invalidate();
}

// The frame as it can be shown on `w` columns: a wide character cut in half (by the terminal's
// edge, or written so) becomes blanks.
const TScreenBuffer& ScreenWriter::Mended(const TScreenBuffer& frame, int w) {
    mended_ = frame;
    for (int y = 0; y < frame.Size().y && w > 0; ++y) {
        TScreenCell* row = &mended_.At(0, y);
        for (int x = 0; x < w; ++x) {
            const bool cut = row[x].IsWide()
                                 ? x + 1 >= w || !row[x + 1].IsContinuation()
                                 : row[x].IsContinuation() && (x == 0 || !row[x - 1].IsWide());
            if (cut) row[x] = TScreenCell{U' ', row[x].Attr};
        }
    }
    return mended_;
}

bool ScreenWriter::IsBlank(const TScreenCell& cell) const {
    const std::optional<std::uint8_t> byte = Cp437Of(cell);
    return byte && blank_[*byte];
}

bool ScreenWriter::SameToTheEye(const TScreenCell& a, const TScreenCell& b) const {
    if (a == b) return true;
    return IsBlank(a) && IsBlank(b) && blankLooks_[a.Attr] == blankLooks_[b.Attr];
}

void ScreenWriter::Frame(const TScreenBuffer& frame, TPoint size, const TCursorState& cursor,
                         std::string& out) {
    const TPoint fs = frame.Size();
    const int w = std::min(fs.x, size.x);
    const int h = std::min(fs.y, size.y);
    if (size != size_) {
        size_ = size;
        absolute_.clear();
    }
    const bool visible = cursor.Visible && cursor.Where.x >= 0 && cursor.Where.y >= 0 &&
                         cursor.Where.x < size.x && cursor.Where.y < size.y;
    if (!visible && cursorLevel_ != 0) {  // hidden before anything is drawn
        out += caps_.CursorHidden;
        cursorLevel_ = 0;
    }
    const TScreenBuffer& shown = Mended(frame, w);
    const bool all = repaint_ || last_.Size() != fs;
    if (all) {
        SetAcs(false, out);
        out += caps_.Reset;
        look_ = TLook{};
        lookKnown_ = true;
        out += caps_.Clear;
        pos_ = {0, 0};
        posKnown_ = true;
        wrapRow_ = -1;
    }
    // Without a delayed wrap, the last cell of the screen would scroll it.
    const bool lastCellScrolls = caps_.AutoMargin && !caps_.DelayedWrap;
    const TLook cleared = BlankLook(TLook{});
    for (int y = 0; y < h; ++y) {
        const TScreenCell* row = shown.Row(y);
        const TScreenCell* old = all ? nullptr : last_.Row(y);
        for (int x = 0; x < w; ++x) {
            if (row[x].IsContinuation()) continue;  // sent with its left half
            // Unchanged to the eye; after a clear, a blank in the default look.
            // A wide character's right half changes only with its left (the frame is mended).
            if (old != nullptr ? SameToTheEye(row[x], old[x])
                               : IsBlank(row[x]) && blankLooks_[row[x].Attr] == cleared) {
                continue;
            }
            if (lastCellScrolls && y == size.y - 1 && x + ColumnsOf(row[x]) == size.x) continue;
            MoveTo(x, y, shown, out);
            Cell(row[x], out);
        }
    }
    std::swap(last_, mended_);
    repaint_ = false;
    PlaceCursor(cursor, size, last_, out);
}

void ScreenWriter::Cell(const TScreenCell& cell, std::string& out) {
    if (const std::optional<std::uint8_t> byte = Cp437Of(cell)) {
        const TGlyph& g = glyphs_[*byte];
        // A blank needs only its visible background: the foreground of the look in force is as
        // good.
        if (!(blank_[*byte] && lookKnown_ && BlankLook(look_) == blankLooks_[cell.Attr])) {
            SetLook(looks_[cell.Attr], out);
        }
        SetAcs(g.Acs, out);
        out += g.Bytes;
    } else {
        SetLook(looks_[cell.Attr], out);
        Grapheme(cell, out);
    }
    wrapRow_ = -1;
    pos_.x += ColumnsOf(cell);
    if (pos_.x < size_.x) return;
    // At the margin.
    if (!caps_.AutoMargin) {
        pos_.x = size_.x - 1;
    } else if (!caps_.DelayedWrap && pos_.y + 1 < size_.y) {
        pos_ = {0, pos_.y + 1};
    } else {
        wrapRow_ = caps_.DelayedWrap ? pos_.y : -1;  // where the terminal stands now varies
        posKnown_ = false;
    }
}

// A grapheme outside CP437: as itself where the locale is UTF-8 and it takes the columns of its
// cell; else '?' in each of them (a narrow one whose base is of CP437, as that base).
void ScreenWriter::Grapheme(const TScreenCell& cell, std::string& out) {
    const int columns = ColumnsOf(cell);
    if (caps_.Utf8) {
        std::string text;
        AppendCellText(text, cell.Char);
        if (NextGraphemeEnd(text, 0) == text.size() && GraphemeWidth(text) == columns) {
            SetAcs(false, out);
            out += text;
            return;
        }
    } else if (const auto base = Cp437Of({CellBase(cell.Char), cell.Attr}); base && columns == 1) {
        const TGlyph& g = glyphs_[*base];
        SetAcs(g.Acs, out);
        out += g.Bytes;
        return;
    }
    SetAcs(false, out);
    out.append(static_cast<std::size_t>(columns), kNoCp437Form);
}

const std::string& ScreenWriter::Absolute(int x, int y) {
    std::string& move = absolute_[y * size_.x + x];
    if (move.empty()) move = caps_.MoveTo(y, x);
    return move;
}

// From column `from` to column `to` on the same row, by the shortest of the moves there are.
void ScreenWriter::Horizontal(int from, int to, std::string& move) {
    move.clear();
    if (from == to) return;
    std::string candidate;
    bool found = false;
    if (to > from) {
        KeepShorter(right_.Exists(), right_(to - from), move, found);
        KeepShorter(Repeated(caps_.Right1, to - from, candidate), candidate, move, found);
    } else {
        KeepShorter(left_.Exists(), left_(from - to), move, found);
        KeepShorter(Repeated(caps_.Left1, from - to, candidate), candidate, move, found);
        if (!caps_.CarriageReturn.empty()) {
            std::string rest;
            Horizontal(0, to, rest);
            if (to == 0 || !rest.empty()) {
                KeepShorter(true, caps_.CarriageReturn + rest, move, found);
            }
        }
    }
    KeepShorter(column_.Exists(), column_(to), move, found);
    if (!found) move.clear();
}

// The shortest motion to (x, y): from the known position where a relative one is shorter, else
// the absolute one.
void ScreenWriter::Motion(int x, int y, std::string& move) {
    move = Absolute(x, y);
    if (!posKnown_) return;
    std::string vertical;
    bool found = y == pos_.y;
    std::string candidate;
    if (y > pos_.y) {
        KeepShorter(down_.Exists(), down_(y - pos_.y), vertical, found);
        KeepShorter(Repeated(caps_.Down1, y - pos_.y, candidate), candidate, vertical, found);
    } else if (y < pos_.y) {
        KeepShorter(up_.Exists(), up_(pos_.y - y), vertical, found);
        KeepShorter(Repeated(caps_.Up1, pos_.y - y, candidate), candidate, vertical, found);
    }
    if (!found) return;
    std::string horizontal;
    Horizontal(pos_.x, x, horizontal);
    if (horizontal.empty() && x != pos_.x) return;
    if (vertical.size() + horizontal.size() < move.size()) move = vertical + horizontal;
}

void ScreenWriter::LeaveVideoModesForAMove(std::string& out) {
    if (caps_.MoveWithAttributes || !HasVideoMode(look_)) return;
    SetAcs(false, out);
    out += caps_.Reset;
    look_ = TLook{};
}

void ScreenWriter::MoveTo(int x, int y, const TScreenBuffer& frame, std::string& out) {
    if (posKnown_ && pos_.y == y && pos_.x == x) return;
    if (!posKnown_ && wrapRow_ >= 0 && wrapRow_ + 1 == y && x == 0 && y < size_.y) {
        pos_ = {0, y};  // the next character wraps there by itself
        posKnown_ = true;
        return;
    }
    std::string move;
    Motion(x, y, move);
    // The cells in between are unchanged, so sending them again is the same as skipping
    // them; it is often shorter than the move.
    if (posKnown_ && pos_.y == y && pos_.x < x && x - pos_.x <= 8 &&
        !frame.At(pos_.x, y).IsContinuation() && !frame.At(x, y).IsContinuation()) {
        const auto saved = std::make_tuple(lookKnown_, look_, acs_, posKnown_, pos_, wrapRow_);
        std::string again;
        for (int i = pos_.x; i < x; i += ColumnsOf(frame.At(i, y))) Cell(frame.At(i, y), again);
        if (again.size() <= move.size()) {
            out += again;
            return;
        }
        std::tie(lookKnown_, look_, acs_, posKnown_, pos_, wrapRow_) = saved;
    }
    LeaveVideoModesForAMove(out);
    out += move;
    pos_ = {x, y};
    posKnown_ = true;
    wrapRow_ = -1;
}
void ScreenWriter::SetLook(const TLook& t, std::string& out) {
    if (lookKnown_ && t == look_) return;
    std::array<std::string_view, 7> parts;
    std::size_t n = 0;
    TLook from = look_;
    const bool mustReset = !lookKnown_ || (from.Bold && !t.Bold) || (from.Dim && !t.Dim) ||
                           (from.Reverse && !t.Reverse) || (from.Underline && !t.Underline) ||
                           (t.Fg < 0 && from.Fg >= 0) || (t.Bg < 0 && from.Bg >= 0);
    if (mustReset) {
        SetAcs(false, out);  // some resets also leave the line-drawing set
        parts[n++] = caps_.Reset;
        from = TLook{};
    }
    if (t.Bold && !from.Bold) parts[n++] = caps_.Bold;
    if (t.Dim && !from.Dim) parts[n++] = caps_.Dim;
    if (t.Reverse && !from.Reverse) parts[n++] = caps_.Reverse;
    if (t.Underline && !from.Underline) parts[n++] = caps_.Underline;
    if (t.Fg >= 0 && t.Fg != from.Fg && foreground_.Exists()) parts[n++] = foreground_(t.Fg);
    if (t.Bg >= 0 && t.Bg != from.Bg && background_.Exists()) parts[n++] = background_(t.Bg);
    AppendCombined(parts.data(), n, out);
    look_ = t;
    lookKnown_ = true;
}

void ScreenWriter::SetAcs(bool on, std::string& out) {
    if (on == acs_) return;
    out += on ? caps_.AcsOn : caps_.AcsOff;
    acs_ = on;
}

void ScreenWriter::PlaceCursor(const TCursorState& cursor, TPoint size, const TScreenBuffer& frame,
                               std::string& out) {
    const bool visible = cursor.Visible && cursor.Where.x >= 0 && cursor.Where.y >= 0 &&
                         cursor.Where.x < size.x && cursor.Where.y < size.y;
    if (!visible) return;  // hidden at the start of the frame
    if (!posKnown_ || pos_ != cursor.Where) {
        const TPoint fs = frame.Size();
        if (cursor.Where.x < fs.x && cursor.Where.y < fs.y) {
            MoveTo(cursor.Where.x, cursor.Where.y, frame, out);
        } else {
            LeaveVideoModesForAMove(out);
            out += Absolute(cursor.Where.x, cursor.Where.y);
            pos_ = cursor.Where;
            posKnown_ = true;
            wrapRow_ = -1;
        }
    }
    // Without a shape of its own, the "very visible" cursor stands for the block.
    const bool block = cursor.Insert;
    const int level = (block && !shapeFormat_.Exists() && !caps_.CursorVisible.empty()) ? 2 : 1;
    if (level != cursorLevel_) {
        out += level == 2 ? caps_.CursorVisible : caps_.CursorNormal;
        cursorLevel_ = level;
    }
    if (shapeFormat_.Exists()) {
        const int shape = block ? 1 : 3;  // blinking block, blinking underline
        if (shape != shape_) {
            out += shapeFormat_(shape);
            shape_ = shape;
        }
    }
}

}  // namespace kalviron
