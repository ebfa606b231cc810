// SPDX-License-Identifier: MIT
// The tutorial's editor (docs/tutorial-editor.md): the progress display of a count.
#pragma once

#include <kalviron/framework/views/t_view.h>

#include "word_counter.h"

// Shows how far the counter has come, "Counting ███░░░ 40%", then "3 lines, 7 words". It draws
// the count it was last shown with Show; the program calls it on each cmCountChanged.
class TCountView : public kalviron::TView {
  public:
    static constexpr int kWidth = 30;

    explicit TCountView(const kalviron::TRect& bounds);

    void Draw() override;
    const kalviron::TPalette* GetPalette() const override;

    void Show(const TextCount& count);
    const TextCount& Shown() const { return shown_; }

  private:
    TextCount shown_;
    bool counting_ = false;  // nothing is shown before the first count starts
};
