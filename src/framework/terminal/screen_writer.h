#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "framework/terminal/t_point.h"
#include "framework/terminal/t_screen_buffer.h"
#include "framework/terminal/terminal.h"

// What a terminal understands, as its terminfo strings (formatted by the caller, so this part
// needs no curses). An empty string or function: the terminal has no such thing.
struct TTermCaps {
    std::function<std::string(int row, int col)> MoveTo;  // cup
    std::function<std::string(int n)> Right;              // cuf: n columns to the right
    std::function<std::string(int color)> Foreground;     // setaf
    std::function<std::string(int color)> Background;     // setab
    std::function<std::string(int shape)> CursorShape;    // Ss
    std::string Reset;                                    // sgr0
    std::string Clear;                                    // clear (also homes the cursor)
    std::string Bold, Dim, Reverse, Underline;
    std::string AcsOn, AcsOff;                              // smacs, rmacs
    std::string CursorHidden, CursorNormal, CursorVisible;  // civis, cnorm, cvvis
    std::string CursorShapeReset;                           // Se
    bool LastColumnSafe = true;      // writing the last column does not scroll at once (xenl)
    bool MoveWithAttributes = true;  // the cursor may move with attributes on (msgr)
};

// How a CP437 byte is drawn: its bytes for the terminal (never a control character), and
// whether they are a letter of the line-drawing set (sent between AcsOn and AcsOff).
struct TGlyph {
    std::string Bytes = " ";
    bool Acs = false;
};
using TGlyphTable = std::array<TGlyph, 256>;

// The glyphs of all 256 bytes: on a UTF-8 terminal each byte's Unicode character where it takes
// one column (`columns` is wcwidth), else the line-drawing letter where `hasAcs` says the
// terminal has it, else an ASCII look-alike.
TGlyphTable MakeGlyphTable(bool utf8, const std::function<int(char32_t)>& columns,
                           const std::function<bool(char)>& hasAcs);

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

// Turns frames of cells into the bytes that show them. It keeps the frame last sent and the
// terminal's state (cursor position, attributes, line-drawing mode, cursor look), so each frame
// costs only the cells that changed: unchanged cells are skipped with a cursor move, or sent
// again where that is shorter; attributes change only where they differ, with one combined
// SGR sequence where the terminal's strings allow it; nothing is reset at the end of a frame.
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
    void Cell(const TScreenCell& cell, std::string& out);
    void MoveTo(int x, int y, const TScreenBuffer& frame, std::string& out);
    void SetLook(const TLook& look, std::string& out);
    void SetAcs(bool on, std::string& out);
    void PlaceCursor(const TCursorState& cursor, TPoint size, std::string& out);

    TTermCaps caps_;
    TGlyphTable glyphs_{};
    TLookTable looks_{};

    TScreenBuffer last_;
    bool repaint_ = true;
    // The terminal's state as the bytes sent so far left it.
    bool lookKnown_ = false;
    TLook look_;
    bool acs_ = false;
    bool posKnown_ = false;
    TPoint pos_;
    int width_ = 0;
    int cursorLevel_ = -1;  // 0 hidden, 1 normal, 2 very visible; -1 unknown
    int shape_ = -1;
};
