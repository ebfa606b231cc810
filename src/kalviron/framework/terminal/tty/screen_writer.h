// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "kalviron/framework/terminal/t_point.h"
#include "kalviron/framework/terminal/t_screen_buffer.h"
#include "kalviron/framework/terminal/terminal.h"

namespace kalviron {

// What a terminal understands, as its terminfo strings (formatted by the caller, so this part
// needs no curses). An empty string or function: the terminal has no such thing. The writer
// formats each string once per parameter and keeps it.
struct TTermCaps {
    std::function<std::string(int row, int col)> MoveTo;  // cup
    std::function<std::string(int n)> Right;              // cuf: n columns to the right
    std::function<std::string(int n)> Left, Up, Down;     // cub, cuu, cud: n cells
    std::function<std::string(int col)> Column;           // hpa
    std::function<std::string(int color)> Foreground;     // setaf
    std::function<std::string(int color)> Background;     // setab
    std::function<std::string(int shape)> CursorShape;    // Ss
    // cuf1, cub1, cuu1, cud1: one cell. Down1 is often a line feed: the tty must send it as
    // it is (no CR added, ONLCR off), as the real terminal's modes have it.
    std::string Right1, Left1, Up1, Down1;
    std::string CarriageReturn;  // cr
    std::string Reset;           // sgr0
    std::string Clear;           // clear (also homes the cursor)
    std::string Bold, Dim, Reverse, Underline;
    std::string AcsOn, AcsOff;                              // smacs, rmacs
    std::string CursorHidden, CursorNormal, CursorVisible;  // civis, cnorm, cvvis
    std::string CursorShapeReset;                           // Se
    bool AutoMargin = true;          // am: writing the last column moves on to the next line
    bool DelayedWrap = true;         // xenl: ... only when the next character comes
    bool MoveWithAttributes = true;  // the cursor may move with attributes on (msgr)
    // The locale's characters are UTF-8: a character outside CP437 is sent as itself; else as
    // '?' in each of its cells.
    bool Utf8 = false;
};

// How a CP437 byte is drawn: its bytes for the terminal (never a control character), and
// whether they are drawn from the line-drawing set (sent between AcsOn and AcsOff).
struct TGlyph {
    std::string Bytes = " ";
    bool Acs = false;
};
using TGlyphTable = std::array<TGlyph, 256>;

// The glyphs of all 256 bytes: on a UTF-8 terminal each byte's Unicode character where it takes
// one column (`columns` is wcwidth), else the byte that the terminal's line-drawing set gives
// for the VT100 letter (`lineDrawing`: 0 where it has none; a control byte counts as none),
// else an ASCII look-alike.
TGlyphTable MakeGlyphTable(bool utf8, const std::function<int(char32_t)>& columns,
                           const std::function<char(char)>& lineDrawing);

// How a PC attribute is drawn: terminal colour numbers (-1: leave the terminal's default)
// and video modes.
struct TLook {
    int Fg = -1;
    int Bg = -1;
    bool Bold = false;
    bool Dim = false;
    bool Reverse = false;
    bool Underline = false;
    friend bool operator==(const TLook&, const TLook&) = default;
};
using TLookTable = std::array<TLook, 256>;

// Turns frames of cells into the bytes that show them. A cell of a CP437 character is drawn by
// the glyph table; any other grapheme as its UTF-8 (as '?' per cell without UTF-8), a wide one
// once for both its cells, sent whole when either half changed. It keeps the frame last sent and
// the terminal's state (cursor position, attributes, line-drawing mode, cursor look), so each frame
// costs only the cells that changed: unchanged cells are skipped with the shortest cursor motion
// the terminal has (absolute, relative, carriage return, the wrap at the margin), or sent again
// where that is shorter; a blank whose visible background stays counts as unchanged;
// attributes change only where they differ, with one combined SGR sequence where the
// terminal's strings allow it; nothing is reset at the end of a frame.
class ScreenWriter {
  public:
    ScreenWriter() = default;
    ScreenWriter(TTermCaps caps, const TGlyphTable& glyphs, const TLookTable& looks);

    // Appends to `out` what turns the terminal (of `size`) from the last frame into `frame`, then
    // places and shows (or hides) the cursor. Cells beyond the terminal are left out.
    void Frame(const TScreenBuffer& frame, TPoint size, const TCursorState& cursor,
               std::string& out);
    // The terminal's content and modes are unknown (new, resized, given back and taken again):
    // the next Frame clears it and sends every cell.
    void Invalidate();
    // Appends what leaves the terminal in its plain state (attributes, line drawing, cursor
    // shown in its own shape); after it the writer knows nothing (as after Invalidate).
    void Leave(std::string& out);

  private:
    // A capability of one number, formatted once per number.
    class CachedFormat {
      public:
        CachedFormat() = default;
        explicit CachedFormat(std::function<std::string(int)> f) : format_(std::move(f)) {}
        bool Exists() const { return static_cast<bool>(format_); }
        const std::string& operator()(int n);

      private:
        std::function<std::string(int)> format_;
        std::vector<std::string> cache_;
    };

    const TScreenBuffer& Mended(const TScreenBuffer& frame, int w);
    bool IsBlank(const TScreenCell& cell) const;
    bool SameToTheEye(const TScreenCell& a, const TScreenCell& b) const;
    void Cell(const TScreenCell& cell, std::string& out);
    void Grapheme(const TScreenCell& cell, std::string& out);
    void MoveTo(int x, int y, const TScreenBuffer& frame, std::string& out);
    void Motion(int x, int y, std::string& move);
    void Horizontal(int from, int to, std::string& move);
    const std::string& Absolute(int x, int y);
    void LeaveVideoModesForAMove(std::string& out);
    void SetLook(const TLook& look, std::string& out);
    void SetAcs(bool on, std::string& out);
    void PlaceCursor(const TCursorState& cursor, TPoint size, const TScreenBuffer& frame,
                     std::string& out);

    TTermCaps caps_;
    TGlyphTable glyphs_{};
    TLookTable looks_{};
    std::array<bool, 256> blank_{};        // drawn as a space
    std::array<TLook, 256> blankLooks_{};  // what shows of an attribute on a blank
    CachedFormat right_, left_, up_, down_, column_, foreground_, background_, shapeFormat_;
    std::unordered_map<int, std::string> absolute_;  // cup, for the cells moved to so far

    TScreenBuffer mended_;  // the frame being sent, without a wide character cut in half
    TScreenBuffer last_;
    bool repaint_ = true;
    // The terminal's state as the bytes sent so far left it.
    bool lookKnown_ = false;
    TLook look_;
    bool acs_ = false;
    bool posKnown_ = false;
    TPoint pos_;
    int wrapRow_ = -1;  // the last column of this row was written: the next character wraps
    TPoint size_;
    int cursorLevel_ = -1;  // 0 hidden, 1 normal, 2 very visible; -1 unknown
    int shape_ = -1;
};

}  // namespace kalviron
