// SPDX-License-Identifier: MIT
#include "kalviron/framework/editor/edit_history.h"

#include <utility>

#include "kalviron/framework/editor/text_buffer.h"

namespace kalviron {

namespace {

// Keeps the undo and redo steps in one list divided by done_: those before it are applied, those
// from it on can be redone. Record grows the last step when Joins allows it, else it drops the
// redoable ones and appends; the caller has already changed the text. Undo and Redo play the
// stored strings back on the buffer and move done_. Each new or grown step takes a fresh id, which
// Modified compares with the saved one.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

bool TEditHistory::Joins(const TTextChange& change, TTextPos cursorBefore, Kind kind) const {
    // After an undo, steps_.back() is no longer the step applied last, so nothing may join it.
    if (sealed_ || kind == Kind::Other || done_ == 0 || done_ != steps_.size()) return false;
    const TStep& last = steps_.back();
    if (last.StepKind != kind || last.CursorAfter != cursorBefore || last.Changes.size() != 1) {
        return false;
    }
    const TTextChange& previous = last.Changes.front();
    switch (kind) {
        case Kind::Typing: {
            if (change.Inserted.find('\n') != std::string::npos) return false;
            const std::string& typed = previous.Inserted;
            // Typing "ab cd" gives two steps, "ab" and " cd": the blank after "b" starts a step,
            // and "c" after a blank joins it.
            const bool wordEnds = !change.Inserted.empty() && IsBlank(change.Inserted.front()) &&
                                  !typed.empty() && !IsBlank(typed.back());
            return !wordEnds;
        }
        case Kind::Backspace:
            // Removing a line break puts At on the line before, which ends the run.
            return change.At.Line == previous.At.Line;
        case Kind::Delete:
            return change.At == previous.At;
        case Kind::Other:
            break;
    }
    return false;
}

void TEditHistory::Record(TTextChange change, TTextPos cursorBefore, TTextPos cursorAfter,
                          Kind kind) {
    if (Joins(change, cursorBefore, kind)) {
        TStep& last = steps_.back();
        TTextChange& previous = last.Changes.front();
        if (kind == Kind::Typing) {
            previous.Inserted += change.Inserted;
        } else if (kind == Kind::Backspace) {
            // Backspace removes leftwards: "c" and then "b" must be stored as "bc", starting where
            // "b" stood.
            previous.Removed.insert(0, change.Removed);
            previous.At = change.At;
        } else {
            previous.Removed += change.Removed;
        }
        last.CursorAfter = cursorAfter;
        // The grown step is a new state; with its old id, a text saved halfway would still count
        // as unmodified.
        last.Id = nextId_++;
        return;
    }
    steps_.resize(done_);  // what was undone cannot be redone after a new change
    steps_.push_back({{std::move(change)}, cursorBefore, cursorAfter, kind, nextId_++});
    if (steps_.size() > kMaxSteps) {
        // With no step applied, the text is now as the dropped step left it, so that step's id
        // becomes the base.
        baseId_ = steps_.front().Id;  // the oldest state that can be reached now
        steps_.erase(steps_.begin());
    }
    done_ = steps_.size();
    sealed_ = false;
}

void TEditHistory::Extend(TTextChange change, TTextPos cursorAfter) {
    if (done_ == 0 || done_ != steps_.size()) return;
    steps_.back().Changes.push_back(std::move(change));
    steps_.back().CursorAfter = cursorAfter;
    steps_.back().Id = nextId_++;
}

TTextPos TEditHistory::Undo(TTextBuffer& text) {
    sealed_ = true;
    if (!CanUndo()) return {};
    const TStep& step = steps_[--done_];
    // Last change first: each position refers to the text as the earlier changes left it.
    for (auto it = step.Changes.rbegin(); it != step.Changes.rend(); ++it) {
        text.Erase(it->At, TTextBuffer::PositionAfter(it->At, it->Inserted));
        text.Insert(it->At, it->Removed);
    }
    return step.CursorBefore;
}

TTextPos TEditHistory::Redo(TTextBuffer& text) {
    sealed_ = true;
    if (!CanRedo()) return {};
    const TStep& step = steps_[done_++];
    for (const TTextChange& change : step.Changes) {
        text.Erase(change.At, TTextBuffer::PositionAfter(change.At, change.Removed));
        text.Insert(change.At, change.Inserted);
    }
    return step.CursorAfter;
}

void TEditHistory::Clear() {
    steps_.clear();
    done_ = 0;
    baseId_ = 0;
    savedId_ = 0;
    sealed_ = true;
}

}  // namespace kalviron
