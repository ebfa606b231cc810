// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "kalviron/framework/editor/text_position.h"

namespace kalviron {

class TTextBuffer;

// One change of a text: at `At`, `Removed` gave way to `Inserted`.
struct TTextChange {
    TTextPos At;
    std::string Removed;
    std::string Inserted;
};

// The steps an editor can undo and redo. A step is one or more changes and the cursor before and
// after them. A run of typing is one step: a typed character that continues the last step of its
// kind joins it, until the cursor moves away, another kind of edit comes, or a word ends (a blank
// after a character that is none); so are runs of Backspace and of Delete.
class TEditHistory {
  public:
    enum class Kind : std::uint8_t { Other, Typing, Backspace, Delete };

    // At most this many steps are kept; the oldest go first.
    static constexpr std::size_t kMaxSteps = 10000;

    // Records a change already made to the text; a step of the same kind may take it (above).
    void Record(TTextChange change, TTextPos cursorBefore, TTextPos cursorAfter, Kind kind);
    // Adds a change to the step recorded last (one step of many changes: replace all).
    void Extend(TTextChange change, TTextPos cursorAfter);
    // No step may take the next change into it.
    void Seal() { sealed_ = true; }

    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < steps_.size(); }
    // Undoes the last step on `text`; returns the cursor to put back.
    TTextPos Undo(TTextBuffer& text);
    TTextPos Redo(TTextBuffer& text);

    // Whether the text is as it was when MarkSaved was called.
    bool Modified() const { return CurrentId() != savedId_; }
    void MarkSaved() { savedId_ = CurrentId(); }
    void Clear();

  private:
    struct TStep {
        std::vector<TTextChange> Changes;
        TTextPos CursorBefore;
        TTextPos CursorAfter;
        Kind StepKind = Kind::Other;
        std::uint64_t Id = 0;
    };
    bool Joins(const TTextChange& change, TTextPos cursorBefore, Kind kind) const;
    // Which state the text is in: the id of the last step applied.
    std::uint64_t CurrentId() const { return done_ == 0 ? baseId_ : steps_[done_ - 1].Id; }

    std::vector<TStep> steps_;
    std::size_t done_ = 0;  // steps_[0, done_) are applied
    std::uint64_t nextId_ = 1;
    std::uint64_t baseId_ = 0;  // the state with no step applied
    std::uint64_t savedId_ = 0;
    bool sealed_ = true;
};

}  // namespace kalviron
