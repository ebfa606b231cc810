// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kalviron/framework/controls/message_box.h"
#include "kalviron/framework/terminal/commands.h"

namespace kalviron {

// For its lifetime, records every message box (formatted text and flags) instead of showing it
// and answers from a queue, cmOK once the queue is empty.
class ScopedMessageBoxRecorder {
  public:
    struct TCall {
        std::string Text;
        std::uint16_t Flags = 0;
    };

    explicit ScopedMessageBoxRecorder(std::initializer_list<std::uint16_t> answers = {})
        : answers_(answers) {
        // The handler captures this object's address, so the recorder can be neither copied nor
        // moved while it is installed.
        previous_ = SetMessageBoxHandler(
            [this](std::string_view text, std::uint16_t flags) { return Record(text, flags); });
    }
    // Nested recorders must end in reverse order, since each puts back the handler that its own
    // installation returned.
    ~ScopedMessageBoxRecorder() { SetMessageBoxHandler(std::move(previous_)); }
    ScopedMessageBoxRecorder(const ScopedMessageBoxRecorder&) = delete;
    ScopedMessageBoxRecorder& operator=(const ScopedMessageBoxRecorder&) = delete;

    void QueueAnswer(std::uint16_t command) { answers_.push_back(command); }
    const std::vector<TCall>& Calls() const { return calls_; }
    std::size_t Count() const { return calls_.size(); }
    // Forgets only the recorded calls; answers still queued stay for later boxes.
    void Clear() { calls_.clear(); }

  private:
    std::uint16_t Record(std::string_view text, std::uint16_t flags) {
        // The text is copied because the view may not outlive the call. Recording comes before the
        // answer is chosen, so boxes answered by default count too: with one queued answer and two
        // boxes, Count() is 2.
        calls_.push_back({std::string(text), flags});
        if (answers_.empty()) return cmOK;
        const std::uint16_t answer = answers_.front();
        answers_.pop_front();
        return answer;
    }

    MessageBoxHandler previous_;
    std::vector<TCall> calls_;
    std::deque<std::uint16_t> answers_;
};

}  // namespace kalviron
