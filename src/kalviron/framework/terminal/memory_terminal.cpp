// SPDX-License-Identifier: MIT
#include "kalviron/framework/terminal/memory_terminal.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "kalviron/base/utf8_decoder.h"
#include "kalviron/framework/terminal/commands.h"
#include "kalviron/framework/terminal/cp437.h"
#include "kalviron/framework/terminal/keys.h"

namespace kalviron {

MemoryTerminal::MemoryTerminal(TPoint size, int colorMode)
    : size_{std::max(size.x, 0), std::max(size.y, 0)},
      colorMode_(colorMode),
      cells_(static_cast<std::size_t>(size_.x) * static_cast<std::size_t>(size_.y)),
      onExhausted_([] { std::fputs("memory terminal: scripted events ran out\n", stderr); }) {}

void MemoryTerminal::Flush(const TScreenBuffer& screen, const TCursorState& cursor) {
    const int w = std::min(size_.x, screen.Size().x);
    const int h = std::min(size_.y, screen.Size().y);
    for (int y = 0; y < h; ++y) {
        const TScreenCell* row = screen.Row(y);
        std::copy(row, row + w, cells_.begin() + static_cast<std::ptrdiff_t>(y) * size_.x);
    }
    cursor_ = cursor;
    ++flushCount_;
}

bool MemoryTerminal::ReadEvent(TEvent& event, bool wait) {
    if (script_.empty()) {
        if (wait && onExhausted_) onExhausted_();
        event = TEvent{};
        return false;
    }
    Step step = script_.front();
    script_.pop_front();
    if (step.IsResize) {
        size_ = {std::max(step.NewSize.x, 0), std::max(step.NewSize.y, 0)};
        cells_.assign(static_cast<std::size_t>(size_.x) * static_cast<std::size_t>(size_.y),
                      TScreenCell{});
    }
    event = step.Event;
    return true;
}

void MemoryTerminal::PushEvent(const TEvent& event) {
    script_.push_back({event, false, {}});
}

void MemoryTerminal::PushKey(std::uint16_t keyCode) {
    PushEvent(TEvent::Key(keyCode));
}

void MemoryTerminal::PushText(std::string_view cp437) {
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
    script_.push_back({TEvent::Command(cmScreenChanged), true, size});
}

MemoryTerminal::ExhaustionHandler MemoryTerminal::SetExhaustionHandler(ExhaustionHandler handler) {
    ExhaustionHandler old = std::move(onExhausted_);
    onExhausted_ = std::move(handler);
    return old;
}

const TScreenCell* MemoryTerminal::CellAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= size_.x || y >= size_.y) return nullptr;
    return &cells_[static_cast<std::size_t>(y) * static_cast<std::size_t>(size_.x) +
                   static_cast<std::size_t>(x)];
}

std::string MemoryTerminal::Utf8Cells(int x, int y, int count) const {
    std::string text;
    if (y < 0 || y >= size_.y) return text;
    const int end = std::min(size_.x, x + std::max(count, 0));
    for (int i = std::max(x, 0); i < end; ++i) AppendUtf8(text, Cp437ToUnicode(CellAt(i, y)->Char));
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
        const std::string row = Utf8Row(y);
        const std::size_t at = row.find(utf8);
        if (at == std::string::npos) continue;
        // The column is the number of characters before it: every byte but the continuations.
        const auto x = std::count_if(
            row.begin(), row.begin() + static_cast<std::ptrdiff_t>(at),
            [](char c) { return !Utf8Decoder::IsContinuation(static_cast<std::uint8_t>(c)); });
        return TPoint{static_cast<int>(x), y};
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
    const TScreenCell* cell = CellAt(x, y);
    return cell != nullptr ? cell->Attr : 0;
}

char MemoryTerminal::CharAt(int x, int y) const {
    const TScreenCell* cell = CellAt(x, y);
    return cell != nullptr ? static_cast<char>(cell->Char) : '\0';
}

}  // namespace kalviron
