// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kalviron/framework/terminal/event.h"

namespace kalviron {

class TMenuBar;
class TMenuBox;
class TMenuView;
struct TMenuItem;

// One opening of a menu bar, from the key or click that opened it until it closes: the boxes
// dropped down (in the bar's owner, which owns them while they show) and what each key and
// click does to them.
class TMenuSession {
  public:
    explicit TMenuSession(TMenuBar& bar);
    ~TMenuSession();
    TMenuSession(const TMenuSession&) = delete;
    TMenuSession& operator=(const TMenuSession&) = delete;

    // Opens title `title` dropped down, or acts on `click` when it is a mouse-down, and runs
    // until the menu is closed: the command chosen, or 0.
    std::uint16_t Run(int title, const TEvent& click);
    // The context of the highlighted item of the deepest menu open.
    std::uint16_t HelpCtx() const;

  private:
    void Handle(TEvent& event);
    void HandleKey(const TEvent& event);
    bool HandleMoveKey(std::uint16_t key);
    void GoLeft();
    void GoRight();
    bool HandleHotLetter(const TEvent& event);
    void HandleMouse(const TEvent& event);
    void MouseOnBar(const TEvent& event);
    void MouseOnBox(std::size_t depth, const TEvent& event);

    TMenuView& Top() const;
    // Opens what item `index` of `view` (the bar or the deepest box) stands for: its menu
    // dropped down, or its command chosen.
    void Activate(TMenuView& view, int index);
    void Drop();         // the bar's highlighted title's menu
    void OpenSubMenu();  // the deepest box's highlighted item's menu
    void Open(const std::vector<TMenuItem>& items, TPoint where);
    void MoveAcrossBar(int step);
    void Step(TMenuBox& box, int step);
    void CloseBoxesAbove(std::size_t depth);  // leaves `depth` boxes open
    void Choose(std::uint16_t command);

    TMenuBar& bar_;
    std::vector<TMenuBox*> boxes_;  // outermost first; the bar's owner owns them
    std::uint16_t result_ = 0;
    bool done_ = false;
};

}  // namespace kalviron
