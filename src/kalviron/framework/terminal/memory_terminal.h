// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kalviron/framework/terminal/terminal.h"

namespace kalviron {

// A terminal in memory for tests: a screen of any size that can be read back as text and as
// attributes, and a scripted queue of input events. When the script has run out, a waiting read
// calls the exhaustion handler and reports the end of input, so every modal loop ends instead of
// waiting for ever.
class MemoryTerminal : public Terminal {
  public:
    explicit MemoryTerminal(TPoint size = {80, 25}, int colorMode = 0);

    TPoint Size() const override { return size_; }
    int ColorMode() const override { return colorMode_; }
    void Flush(const TScreenBuffer& screen, const TCursorState& cursor) override;
    bool ReadEvent(TEvent& event, bool wait) override;
    void Beep() override { ++beepCount_; }

    // --- the script ---
    void PushEvent(const TEvent& event);
    void PushKey(std::uint16_t keyCode);
    // Each byte as the key event of a typed character (KeyCodeOfChar).
    void PushText(std::string_view cp437);
    // The left button down and up again at `where` (screen coordinates).
    void PushMouseClick(TPoint where, bool isDouble = false);
    void PushMouse(std::uint16_t what, TPoint where, std::uint8_t buttons = mbLeftButton);
    // The terminal takes the new size when the program reads this point of the script; the
    // program then gets cmScreenChanged.
    void Resize(TPoint size);
    std::size_t PendingEvents() const { return script_.size(); }

    using ExhaustionHandler = std::function<void()>;
    // Called on a waiting read with nothing left; returns the previous handler.
    ExhaustionHandler SetExhaustionHandler(ExhaustionHandler handler);

    // --- what was shown (by the last Flush) ---
    // As UTF-8 text, every cell's CP437 character as the Unicode character it shows (box lines,
    // shades and arrows as themselves): the whole screen with its rows joined by '\n', one row,
    // the rows [from, to), and `count` cells of row y from column x (cut at the row's end).
    std::string Utf8Screen() const;
    std::string Utf8Row(int y) const;
    std::vector<std::string> Utf8Rows(int from, int to) const;
    std::string Utf8Cells(int x, int y, int count) const;
    // The first cell, row by row, where `utf8` shows; nothing when it is nowhere on the screen.
    std::optional<TPoint> Find(std::string_view utf8) const;
    // One cell: its CP437 character and its attribute.
    char CharAt(int x, int y) const;
    std::uint8_t AttrAt(int x, int y) const;
    TCursorState Cursor() const { return cursor_; }
    int FlushCount() const { return flushCount_; }
    int BeepCount() const { return beepCount_; }

  private:
    struct Step {
        TEvent Event;
        bool IsResize = false;
        TPoint NewSize;
    };
    const TScreenCell* CellAt(int x, int y) const;

    TPoint size_;
    int colorMode_;
    std::vector<TScreenCell> cells_;
    TCursorState cursor_;
    int flushCount_ = 0;
    int beepCount_ = 0;
    std::deque<Step> script_;
    ExhaustionHandler onExhausted_;
};

}  // namespace kalviron
