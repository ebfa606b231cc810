// SPDX-License-Identifier: MIT
// The tutorial's editor (docs/tutorial-editor.md): a text's lines and words, counted on a
// thread of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>

// What the counter posts to the program, from its thread, each time it has counted more: a
// broadcast that says "look again" and carries nothing, so one that comes late is harmless.
constexpr std::uint16_t cmCountChanged = 1001;

// How far a count has come.
struct TextCount {
    std::size_t Lines = 0;  // each counted at its first character (an empty one at its end)
    std::size_t Words = 0;  // runs of characters between blanks
    int Percent = 0;        // of the text counted so far
    bool InLine = false;    // the text counted so far ends inside a line ...
    bool InWord = false;    // ... and inside a word
    bool Done() const { return Percent == 100; }
};

// Counts `piece`, the next piece of a text, on top of `count`: a text counted in pieces counts
// as it does whole.
void CountPiece(std::string_view piece, TextCount& count);

// Counts a text on a worker thread, a piece at a time: after each piece it updates the count
// and posts cmCountChanged. Made and used on the program's thread alone.
class WordCounter {
  public:
    static constexpr std::size_t kPieceSize = 64 * 1024;

    // Counts `text`, a copy of its own, from the start: a count still running is stopped first.
    void Start(std::string text);
    // The count as it is now.
    TextCount Count() const;

  private:
    void Run(const std::stop_token& stop, const std::string& text);
    void Publish(const TextCount& count);

    mutable std::mutex mutex_;  // guards count_, which both threads reach
    TextCount count_;
    // Last, so it is stopped and joined before the rest goes.
    std::jthread worker_;
};
