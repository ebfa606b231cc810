/*
 * Frame compares each cell with the frame sent before and appends only the differences to a
 * string; the caller does the writing. Every changed cell goes through MoveTo, then SetLook and
 * SetAcs, then its glyph bytes, and each of these steps compares its target with the remembered
 * terminal state and appends nothing when they agree. That memory is only right if all appended
 * bytes reach the terminal in order and nothing else writes to it; otherwise Invalidate must come
 * before the next Frame.
 */
#include "framework/terminal/screen_writer.h"

#include <algorithm>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/terminal/cp437.h"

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
    // ESC [ m means the same as ESC [ 0 m. The zero is written out because AppendCombined takes an
    // empty run for "nothing pending" and would drop a lone reset.
    if (params.empty()) params = "0";
    return true;
}

// The parts one after the other, runs of plain SGR sequences combined into one.
void AppendCombined(const std::vector<std::string>& parts, std::string& out) {
    // Holds the joined parameters not yet sent: ESC [ 1 m followed by ESC [ 31 m becomes 1;31 and
    // goes out as ESC [ 1;31 m.
    std::string run;
    auto flush = [&] {
        if (run.empty()) return;
        out.append("\033[").append(run).push_back('m');
        run.clear();
    };
    for (const auto& part : parts) {
        std::string_view params;
        if (SgrParameters(part, params)) {
            if (!run.empty()) run.push_back(';');
            run.append(params);
        } else {
            // What was collected must go out first, since a reset that came after the colours
            // would undo them.
            flush();
            out += part;
        }
    }
    flush();
}

// Colours don't count: on a terminal without msgr only these modes force a reset before the cursor
// moves.
bool HasVideoMode(const TLook& l) {
    return l.Bold || l.Dim || l.Reverse || l.Underline;
}

}  // namespace

TGlyphTable MakeGlyphTable(bool utf8, const std::function<int(char32_t)>& columns,
                           const std::function<bool(char)>& hasAcs) {
    TGlyphTable table{};
    for (int c = 0; c < 256; ++c) {
        const auto byte = static_cast<std::uint8_t>(c);
        TGlyph& g = table[byte];
        const char32_t u = Cp437ToUnicode(byte);
        // Cell advances the tracked position by exactly one column per glyph, so a character of
        // width 2, 0 or -1 (not printable) would put every later move on that row off.
        if (utf8 && columns(u) == 1) {
            g.Bytes.clear();
            AppendUtf8(g.Bytes, u);
            continue;
        }
        const TCp437Fallback f = Cp437Fallback(byte);
        if (f.Acs != 0 && hasAcs(f.Acs)) {
            g.Bytes = std::string(1, f.Acs);
            g.Acs = true;
        } else {
            g.Bytes = std::string(1, f.Ascii);
        }
    }
    return table;
}

ScreenWriter::ScreenWriter(TTermCaps caps, const TGlyphTable& glyphs, const TLookTable& looks)
    : caps_(std::move(caps)), glyphs_(glyphs), looks_(looks) {
    Invalidate();
}

void ScreenWriter::Invalidate() {
    repaint_ = true;
    lookKnown_ = false;
    acs_ = true;  // unknown: the next change turns it off explicitly
    posKnown_ = false;
    // -1 equals no real level or shape, so the next comparison differs and the string is sent.
    cursorLevel_ = -1;
    shape_ = -1;
}

void ScreenWriter::Leave(std::string& out) {
    SetAcs(false, out);
    // An unknown look counts as not plain, so the reset also goes out right after Invalidate.
    if (!lookKnown_ || look_ != TLook{}) out += caps_.Reset;
    if (shape_ >= 0) out += caps_.CursorShapeReset;
    if (cursorLevel_ != 1) out += caps_.CursorNormal;
    Invalidate();
}

void ScreenWriter::Frame(const TScreenBuffer& frame, TPoint size, const TCursorState& cursor,
                         std::string& out) {
    const TPoint fs = frame.Size();
    const int w = std::min(fs.x, size.x);
    const int h = std::min(fs.y, size.y);
    // Cell needs the terminal's width, not the frame's, to tell when the cursor has reached the
    // margin.
    width_ = size.x;
    const bool visible = cursor.Visible && cursor.Where.x >= 0 && cursor.Where.y >= 0 &&
                         cursor.Where.x < size.x && cursor.Where.y < size.y;
    if (!visible && cursorLevel_ != 0) {  // hidden before anything is drawn
        out += caps_.CursorHidden;
        cursorLevel_ = 0;
    }
    // Frames of different sizes can't be compared cell by cell, so a new size also repaints
    // everything.
    const bool all = repaint_ || last_.Size() != fs;
    if (all) {
        // Attributes go off before the clear because many terminals fill the cleared screen with
        // the current background colour.
        SetAcs(false, out);
        out += caps_.Reset;
        look_ = TLook{};
        lookKnown_ = true;
        out += caps_.Clear;
        pos_ = {0, 0};
        posKnown_ = true;
    }
    for (int y = 0; y < h; ++y) {
        const TScreenCell* row = frame.Row(y);
        const TScreenCell* old = all ? nullptr : last_.Row(y);
        for (int x = 0; x < w; ++x) {
            if (old != nullptr && row[x] == old[x]) continue;
            // Without a delayed wrap, the last cell of the screen would scroll it.
            if (!caps_.LastColumnSafe && y == size.y - 1 && x == size.x - 1) continue;
            MoveTo(x, y, frame, out);
            Cell(row[x], out);
        }
    }
    // Cells left out above are recorded too, as if they had been sent; when the terminal grows,
    // only Invalidate brings them back.
    last_ = frame;
    repaint_ = false;
    PlaceCursor(cursor, size, out);
}

void ScreenWriter::Cell(const TScreenCell& cell, std::string& out) {
    const TGlyph& g = glyphs_[cell.Char];
    SetLook(looks_[cell.Attr], out);
    SetAcs(g.Acs, out);
    out += g.Bytes;
    ++pos_.x;
    if (pos_.x >= width_) posKnown_ = false;  // at the margin: where the next cell goes varies
}

// Picks the shortest of three ways forward on the same row: a relative move, an absolute one, or
// sending the skipped cells again. With the cursor at column 10 and x = 13, three one-byte cells
// in the current look cost 3 bytes against 4 for ESC [ 3 C.
void ScreenWriter::MoveTo(int x, int y, const TScreenBuffer& frame, std::string& out) {
    if (posKnown_ && pos_.y == y && pos_.x == x) return;
    const std::string cup = caps_.MoveTo(y, x);
    if (posKnown_ && pos_.y == y && pos_.x < x) {
        const int gap = x - pos_.x;
        std::string move = caps_.Right ? caps_.Right(gap) : std::string();
        if (move.empty() || cup.size() < move.size()) move = cup;
        // The cells in between are unchanged, so sending them again is the same as skipping
        // them; it is often shorter than the move.
        if (gap <= 8) {
            // Cell changes the tracked state even though its bytes go to a trial string, so the
            // state is saved and put back if the trial is discarded.
            const auto saved = std::make_tuple(lookKnown_, look_, acs_, posKnown_, pos_);
            std::string again;
            for (int i = pos_.x; i < x; ++i) Cell(frame.At(i, y), again);
            // Here the trial has already left pos_ at x, so nothing more needs to be updated.
            if (again.size() <= move.size()) {
                out += again;
                return;
            }
            std::tie(lookKnown_, look_, acs_, posKnown_, pos_) = saved;
        }
        // The modes lost here come back by themselves: look_ is now plain, so SetLook in the
        // following Cell turns on whatever that cell needs.
        if (!caps_.MoveWithAttributes && HasVideoMode(look_)) {
            SetAcs(false, out);
            out += caps_.Reset;
            look_ = TLook{};
        }
        out += move;
    } else {
        if (!caps_.MoveWithAttributes && HasVideoMode(look_)) {
            SetAcs(false, out);
            out += caps_.Reset;
            look_ = TLook{};
        }
        out += cup;
    }
    pos_ = {x, y};
    posKnown_ = true;
}

void ScreenWriter::SetLook(const TLook& t, std::string& out) {
    if (lookKnown_ && t == look_) return;
    std::vector<std::string> parts;
    TLook from = look_;
    // TTermCaps has no string that turns off a single mode or colour, so dropping one takes a full
    // reset and then everything still wanted. From bold with Fg 1 to plain Fg 1, with ESC [ m as
    // the reset, this gives ESC [ 0;31 m.
    const bool mustReset = !lookKnown_ || (from.Bold && !t.Bold) || (from.Dim && !t.Dim) ||
                           (from.Reverse && !t.Reverse) || (from.Underline && !t.Underline) ||
                           (t.Fg < 0 && from.Fg >= 0) || (t.Bg < 0 && from.Bg >= 0);
    if (mustReset) {
        SetAcs(false, out);  // some resets also leave the line-drawing set
        parts.push_back(caps_.Reset);
        from = TLook{};
    }
    if (t.Bold && !from.Bold) parts.push_back(caps_.Bold);
    if (t.Dim && !from.Dim) parts.push_back(caps_.Dim);
    if (t.Reverse && !from.Reverse) parts.push_back(caps_.Reverse);
    if (t.Underline && !from.Underline) parts.push_back(caps_.Underline);
    if (t.Fg >= 0 && t.Fg != from.Fg && caps_.Foreground) parts.push_back(caps_.Foreground(t.Fg));
    if (t.Bg >= 0 && t.Bg != from.Bg && caps_.Background) parts.push_back(caps_.Background(t.Bg));
    AppendCombined(parts, out);
    look_ = t;
    lookKnown_ = true;
}

// After Invalidate acs_ is true without being known, so the first call must ask for false, as
// Frame and Leave do; asking for true would send nothing.
void ScreenWriter::SetAcs(bool on, std::string& out) {
    if (on == acs_) return;
    out += on ? caps_.AcsOn : caps_.AcsOff;
    acs_ = on;
}

// Runs after the cells, so a cursor that was hidden appears only at its final place. The
// visibility test must stay the same as the one in Frame, which does the hiding.
void ScreenWriter::PlaceCursor(const TCursorState& cursor, TPoint size, std::string& out) {
    const bool visible = cursor.Visible && cursor.Where.x >= 0 && cursor.Where.y >= 0 &&
                         cursor.Where.x < size.x && cursor.Where.y < size.y;
    if (!visible) return;  // hidden at the start of the frame
    if (!posKnown_ || pos_ != cursor.Where) {
        if (!caps_.MoveWithAttributes && HasVideoMode(look_)) {
            SetAcs(false, out);
            out += caps_.Reset;
            look_ = TLook{};
        }
        out += caps_.MoveTo(cursor.Where.y, cursor.Where.x);
        pos_ = cursor.Where;
        posKnown_ = true;
    }
    // Without a shape of its own, the "very visible" cursor stands for the block.
    const bool block = cursor.Insert;
    // With Insert on and no CursorShape, a terminal that has CursorVisible gets level 2; in all
    // other cases the level is 1, and the shape below, if there is one, makes the difference.
    const int level = (block && !caps_.CursorShape && !caps_.CursorVisible.empty()) ? 2 : 1;
    if (level != cursorLevel_) {
        out += level == 2 ? caps_.CursorVisible : caps_.CursorNormal;
        cursorLevel_ = level;
    }
    if (caps_.CursorShape) {
        const int shape = block ? 1 : 3;  // blinking block, blinking underline
        if (shape != shape_) {
            out += caps_.CursorShape(shape);
            shape_ = shape;
        }
    }
}
