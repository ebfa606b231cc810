// SPDX-License-Identifier: MIT
#include "word_counter.h"

#include <kalviron/framework/terminal/event.h>
#include <kalviron/framework/views/t_program.h>

#include <algorithm>
#include <utility>

// The names this file takes from the libraries, which keep them in namespace kalviron.
using kalviron::TEvent;
using kalviron::TProgram;

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

void CountPiece(std::string_view piece, TextCount& count) {
    for (const char c : piece) {
        if (!count.InLine) ++count.Lines;
        count.InLine = c != '\n';
        const bool blank = IsBlank(c);
        if (!blank && !count.InWord) ++count.Words;
        count.InWord = !blank;
    }
}

void WordCounter::Start(std::string text) {
    worker_ = std::jthread();  // asks the count before to stop, and waits until it has
    Publish({});
    worker_ = std::jthread(
        [this, text = std::move(text)](const std::stop_token& stop) { Run(stop, text); });
}

TextCount WordCounter::Count() const {
    const std::lock_guard lock(mutex_);
    return count_;
}

// On the worker thread.
void WordCounter::Run(const std::stop_token& stop, const std::string& text) {
    TextCount count;
    std::size_t done = 0;
    do {
        if (stop.stop_requested()) return;  // a newer count has begun, or the program ends
        const std::size_t piece = std::min(kPieceSize, text.size() - done);
        CountPiece(std::string_view(text).substr(done, piece), count);
        done += piece;
        count.Percent = done == text.size() ? 100 : static_cast<int>(done * 100 / text.size());
        Publish(count);
    } while (done < text.size());
}

void WordCounter::Publish(const TextCount& count) {
    {
        const std::lock_guard lock(mutex_);
        count_ = count;
    }
    // From any thread: the program's loop wakes and hands the broadcast to a view.
    TProgram::PostEvent(TEvent::Broadcast(cmCountChanged));
}
