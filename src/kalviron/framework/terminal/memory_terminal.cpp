// SPDX-License-Identifier: MIT
#include "kalviron/framework/terminal/memory_terminal.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "kalviron/framework/terminal/commands.h"
#include "kalviron/framework/terminal/cp437.h"
#include "kalviron/framework/terminal/keys.h"

namespace kalviron {

// Plays a scripted session against a screen held in memory. The Push methods and Resize append
// steps to script_; ReadEvent and WaitEvent take them from the front, so input arrives in the
// order it was queued. Idle steps advance the simulated clock now_ without sleeping, whereas an
// awaited wake really blocks, up to its limit. Flush copies the drawn screen into cells_, which
// the text, attribute and search queries read. Negative sizes count as 0, and size_ must be
// initialised before cells_, whose length is computed from it.
MemoryTerminal::MemoryTerminal(TPoint size, int colorMode)
    : size_{std::max(size.x, 0), std::max(size.y, 0)},
      colorMode_(colorMode),
      cells_(static_cast<std::size_t>(size_.x) * static_cast<std::size_t>(size_.y)),
      onExhausted_([] { std::fputs("memory terminal: scripted events ran out\n", stderr); }) {}

void MemoryTerminal::Flush(const TScreenBuffer& screen, const TCursorState& cursor) {
    // Only the area common to both sizes is copied, as the buffer may differ in size from the
    // terminal; cells outside it keep what they held.
    const int w = std::min(size_.x, screen.Size().x);
    const int h = std::min(size_.y, screen.Size().y);
    for (int y = 0; y < h; ++y) {
        const TScreenCell* row = screen.Row(y);
        // The row offset uses the terminal's full width, not w, because cells_ is laid out by
        // size_.x.
        std::copy(row, row + w, cells_.begin() + static_cast<std::ptrdiff_t>(y) * size_.x);
    }
    cursor_ = cursor;
    ++flushCount_;
}

bool MemoryTerminal::ReadEvent(TEvent& event, bool wait) {
    for (;;) {
        if (script_.empty()) {
            // Running out is reported only to a caller that waits; a poll of an empty script just
            // finds nothing.
            if (wait && onExhausted_) onExhausted_();
            event = TEvent{};
            return false;
        }
        const StepKind kind = script_.front().Kind;
        if (kind == StepKind::Event || kind == StepKind::Resize) {
            event = TakeEventStep();
            return true;
        }
        // A poll must not pass time or consume a wait, so the step stays at the front for a later
        // call.
        if (!wait) return false;
        // A wait that nothing can end early: the idle span passes whole, a wake is not awaited.
        if (kind == StepKind::Idle) now_ += script_.front().Span;
        // An AwaitWake step is dropped here without its callbacks being called.
        script_.pop_front();
    }
}

TWaitResult MemoryTerminal::WaitEvent(TEvent& event, std::optional<TClock::time_point> deadline) {
    for (;;) {
        if (script_.empty()) {
            // A wake already pending is delivered before the script counts as exhausted, so the
            // handler does not run for it.
            if (wake_.Take()) return WokenUp(TWaitResult::Woken);
            if (onExhausted_) onExhausted_();
            event = TEvent{};
            return TWaitResult::Ended;
        }
        switch (script_.front().Kind) {
            case StepKind::Event:
            case StepKind::Resize:
                event = TakeEventStep();
                return TWaitResult::Event;
            case StepKind::Idle:
                // From Idle and AwaitWake, the result Event means that the step is finished, not
                // that `event` was filled; the loop then goes on to the next step.
                if (const TWaitResult r = Idle(deadline); r != TWaitResult::Event) return r;
                break;
            case StepKind::AwaitWake:
                if (const TWaitResult r = AwaitWake(); r != TWaitResult::Event) return r;
                break;
        }
    }
}

TEvent MemoryTerminal::TakeEventStep() {
    // Moved out first, because pop_front destroys the front step.
    Step step = std::move(script_.front());
    script_.pop_front();
    if (step.Kind == StepKind::Resize) {
        // The new size takes effect when the step is reached, before the caller sees
        // cmScreenChanged. The cells are blanked because rows laid out for the old width would be
        // misread at the new one.
        size_ = {std::max(step.NewSize.x, 0), std::max(step.NewSize.y, 0)};
        cells_.assign(static_cast<std::size_t>(size_.x) * static_cast<std::size_t>(size_.y),
                      TScreenCell{});
    }
    return step.Event;
}

// The idle span at the front: Event when it has passed whole and the script goes on.
TWaitResult MemoryTerminal::Idle(std::optional<TClock::time_point> deadline) {
    // A pending wake wins over both the deadline and the idle span, and no simulated time passes
    // for it.
    if (wake_.Take()) return WokenUp(TWaitResult::Woken);
    Step& idle = script_.front();
    const TClock::time_point end = now_ + idle.Span;
    // A deadline exactly at the end of the span still wins. With 100 ms idle and a deadline in 30
    // ms, the clock moves 30 ms and the step stays queued with 70 ms left.
    if (deadline && *deadline <= end) {
        // A deadline already past neither turns the clock back nor lengthens the span.
        if (*deadline > now_) {
            idle.Span -= *deadline - now_;
            now_ = *deadline;
        }
        return WokenUp(TWaitResult::Deadline);
    }
    now_ = end;
    script_.pop_front();
    return TWaitResult::Event;
}

// The wait for a wake at the front: Event when the step is done and the script goes on.
TWaitResult MemoryTerminal::AwaitWake() {
    Step& step = script_.front();
    // Emptied before the call, so it runs once even if the step stays queued for several waits.
    // The callback must not consume the script, as `step` still refers to its front.
    if (step.OnWaiting) std::exchange(step.OnWaiting, nullptr)();
    const bool again = static_cast<bool>(step.WaitAgain);
    // With WaitAgain, the step stays at the front after a wake and asks again on the next call; it
    // ends when the answer is false.
    if (again && !step.WaitAgain()) {
        script_.pop_front();
        return TWaitResult::Event;
    }
    // Taken before pop_front, which leaves `step` dangling. Rounding up keeps a fraction of a
    // millisecond from shortening the wait.
    const auto limit = std::chrono::ceil<std::chrono::milliseconds>(step.Span);
    if (!again) script_.pop_front();
    if (wake_.WaitAndTake(limit)) return WokenUp(TWaitResult::Woken);
    // A missed wake ends the whole session: the remaining steps are discarded, and the exhaustion
    // handler is not called at this point.
    wakeMissed_ = true;
    script_.clear();
    return TWaitResult::Ended;
}

void MemoryTerminal::PushEvent(const TEvent& event) {
    Step step;
    step.Event = event;
    script_.push_back(std::move(step));
}

void MemoryTerminal::PushKey(std::uint16_t keyCode) {
    PushEvent(TEvent::Key(keyCode));
}

void MemoryTerminal::PushText(std::string_view cp437) {
    // Each byte becomes one key press without shift state: 'A' is sent as 0x1E41.
    for (char c : cp437) PushKey(KeyCodeOfChar(static_cast<std::uint8_t>(c)));
}

void MemoryTerminal::PushMouseClick(TPoint where, bool isDouble) {
    PushEvent(TEvent::MouseEvent(evMouseDown, where, mbLeftButton, isDouble));
    PushEvent(TEvent::MouseEvent(evMouseUp, where, mbLeftButton));
}

void MemoryTerminal::PushMouse(std::uint16_t what, TPoint where, std::uint8_t buttons) {
    PushEvent(TEvent::MouseEvent(what, where, buttons));
}

void MemoryTerminal::Resize(TPoint size) {
    Step step;
    // Nothing changes yet: size_ and cells_ keep their values until TakeEventStep reaches this
    // step.
    step.Event = TEvent::Command(cmScreenChanged);
    step.Kind = StepKind::Resize;
    step.NewSize = size;
    script_.push_back(std::move(step));
}

void MemoryTerminal::PushIdle(std::chrono::milliseconds span) {
    Step step;
    step.Kind = StepKind::Idle;
    step.Span = span;
    script_.push_back(std::move(step));
}

void MemoryTerminal::PushAwaitWake(std::function<void()> onWaiting, std::function<bool()> waitAgain,
                                   std::chrono::milliseconds limit) {
    Step step;
    step.Kind = StepKind::AwaitWake;
    step.Span = limit;
    step.OnWaiting = std::move(onWaiting);
    step.WaitAgain = std::move(waitAgain);
    script_.push_back(std::move(step));
}

MemoryTerminal::ExhaustionHandler MemoryTerminal::SetExhaustionHandler(ExhaustionHandler handler) {
    // The old handler goes back to the caller, who can restore it later; an empty handler turns
    // the report off.
    ExhaustionHandler old = std::move(onExhausted_);
    onExhausted_ = std::move(handler);
    return old;
}

const TScreenCell* MemoryTerminal::Cell(int x, int y) const {
    if (x < 0 || y < 0 || x >= size_.x || y >= size_.y) return nullptr;
    // The pointer goes into cells_, so it must not be kept across a resize step, which refills
    // them.
    return &cells_[static_cast<std::size_t>(y) * static_cast<std::size_t>(size_.x) +
                   static_cast<std::size_t>(x)];
}

TScreenCell MemoryTerminal::CellAt(int x, int y) const {
    const TScreenCell* cell = Cell(x, y);
    return cell != nullptr ? *cell : TScreenCell{};
}

std::string MemoryTerminal::TextAt(int x, int y) const {
    std::string text;
    if (const TScreenCell* cell = Cell(x, y); cell != nullptr && !cell->IsContinuation()) {
        AppendCellText(text, cell->Char);
    }
    return text;
}

std::string MemoryTerminal::Utf8Cells(int x, int y, int count) const {
    std::string text;
    if (y < 0 || y >= size_.y) return text;
    // The end is counted from x before clamping: x = -2 with count 5 reads columns 0 to 2, not
    // five cells.
    const int end = std::min(size_.x, x + std::max(count, 0));
    for (int i = std::max(x, 0); i < end; ++i) text += TextAt(i, y);
    return text;
}

std::string MemoryTerminal::Utf8Row(int y) const {
    return Utf8Cells(0, y, size_.x);
}

std::vector<std::string> MemoryTerminal::Utf8Rows(int from, int to) const {
    std::vector<std::string> rows;
    for (int y = std::max(from, 0); y < std::min(to, size_.y); ++y) rows.push_back(Utf8Row(y));
    return rows;
}

std::optional<TPoint> MemoryTerminal::Find(std::string_view utf8) const {
    for (int y = 0; y < size_.y; ++y) {
        // The row's text, with the column each byte of it stands in.
        std::string row;
        std::vector<int> columns;
        for (int x = 0; x < size_.x; ++x) {
            row += TextAt(x, y);
            // Fills in only the bytes just added. A three-byte character in column 0 followed by
            // 'a' gives 0, 0, 0, 1, so a match at byte 3 is reported as column 1. Text that runs
            // over a row's end is not found.
            columns.resize(row.size(), x);
        }
        const std::size_t at = row.find(utf8);
        if (at != std::string::npos) return TPoint{columns[at], y};
    }
    return std::nullopt;
}

std::string MemoryTerminal::Utf8Screen() const {
    std::string text;
    for (int y = 0; y < size_.y; ++y) {
        if (y > 0) text.push_back('\n');
        text += Utf8Row(y);
    }
    return text;
}

std::uint8_t MemoryTerminal::AttrAt(int x, int y) const {
    const TScreenCell* cell = Cell(x, y);
    return cell != nullptr ? cell->Attr : 0;
}

char MemoryTerminal::CharAt(int x, int y) const {
    const TScreenCell* cell = Cell(x, y);
    // Zero means outside the screen; a cell inside it without a code page form gives kNoCp437Form
    // instead.
    if (cell == nullptr) return '\0';
    const std::optional<std::uint8_t> byte =
        cell->Part == TCellPart::Narrow ? UnicodeToCp437(cell->Char) : std::nullopt;
    // Only a character the code page shows as itself: not one of its look-alikes.
    if (!byte || Cp437ToUnicode(*byte) != cell->Char) return kNoCp437Form;
    return static_cast<char>(*byte);
}

}  // namespace kalviron
