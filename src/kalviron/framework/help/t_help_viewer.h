// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kalviron/framework/help/help_topic.h"
#include "kalviron/framework/views/t_view.h"

namespace kalviron {

class THelpFile;
class TScrollBar;

// Shows one topic of a help file and leads from topic to topic: a scroller over the topic's
// text, wrapped to the view's width (laid out again when the view is resized), with its
// cross-references highlighted. Tab and Shift+Tab select the next and the previous one, Enter
// or a click follows one, Backspace (or Alt+F1) goes back to the topic before. A context the
// file has no topic for shows "No help is available in this context."
//
// It owns the help file, and so the file's stream. Palette: 1 text, 2 cross-reference,
// 3 selected cross-reference (the help window's entries 6 to 8).
class THelpViewer : public TView {
  public:
    // The scroll bars are not owned (they are the owner's subviews); the help file is.
    THelpViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                std::unique_ptr<THelpFile> helpFile, std::uint16_t context);
    ~THelpViewer() override;

    void ChangeBounds(const TRect& bounds) override;
    void Draw() override;
    const TPalette* GetPalette() const override;
    void HandleEvent(TEvent& event) override;

    // Shows the topic of `context`, remembering the one shown now for GoBack.
    void SwitchToTopic(std::uint16_t context);
    // Back to the topic shown before the last switch; false when there is none.
    bool GoBack();
    // Scrolls so that column x, line y of the text is at the top left (kept within the text).
    void ScrollTo(int x, int y);

    std::uint16_t Context() const { return context_; }
    const THelpTopic& Topic() const { return *topic_; }
    int Selected() const { return selected_; }  // the selected cross-reference, -1 for none
    bool HasTopic() const { return found_; }    // false while it shows the no-help text

    TPoint Delta;                      // the column and line of the text at the view's top left
    TScrollBar* HScrollBar = nullptr;  // not owned: subviews of the owner
    TScrollBar* VScrollBar = nullptr;

    static constexpr std::size_t MaxHistory = 64;

  private:
    void ShowTopic(std::uint16_t context);
    void SetLimit();
    void Select(int index);
    void MakeSelectedVisible();
    void FollowSelected();
    void ClampDelta();

    std::unique_ptr<THelpFile> file_;
    std::unique_ptr<THelpTopic> topic_;
    std::uint16_t context_ = 0;
    bool found_ = false;
    int selected_ = -1;
    std::vector<std::uint16_t> history_;
};

}  // namespace kalviron
