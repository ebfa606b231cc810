// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kalviron/framework/views/t_view.h"

namespace kalviron {

class TScrollBar;
class TStream;

// A list of Range items shown in NumCols columns of Size.y rows from TopItem on; one of them,
// Focused, is highlighted (in the list's focused colour while the list has the focus, in its
// selected colour otherwise). GetText gives an item's text.
//
// Up/Down, PgUp/PgDn, Home/End (top and bottom of the page), Ctrl+PgUp/PgDn (first and last)
// move the focus, Left/Right across columns; a click focuses the item under the mouse and a
// drag follows it; a double click or space selects the item (SelectItem). The vertical scroll
// bar follows the focus, and moving it moves the focus; the horizontal one scrolls the texts.
class TListViewer : public TView {
  public:
    // The scroll bars are not owned (they are the owner's subviews); either may be null.
    TListViewer(const TRect& bounds, int numCols, TScrollBar* hScrollBar, TScrollBar* vScrollBar);
    // Load. The scroll bars are read as indexes of views in the owner and resolved by Awaken.
    explicit TListViewer(TStream& s);

    void Awaken() override;
    void ChangeBounds(const TRect& bounds) override;
    void Draw() override;
    const TPalette* GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(std::uint16_t state, bool enable) override;
    // NumCols, TopItem, Focused and Range go on the stream as 16-bit signed numbers: a list of
    // more than 32767 items is refused with std::length_error (in memory they are ints).
    void Store(TStream& s) const override;

    // Makes `item` the focused item, scrolls it into view and moves the vertical scroll bar.
    virtual void FocusItem(int item);
    // FocusItem with `item` kept within 0..Range-1; nothing when the list is empty.
    virtual void FocusItemNum(int item);
    // The text of item `item`, UTF-8, at most `maxLen` columns.
    virtual std::string GetText(int item, int maxLen);
    // Whether item `item` is drawn selected; default: it is the focused one.
    virtual bool IsSelected(int item);
    // Broadcasts cmListItemSelected to the owner with the list as InfoPtr.
    virtual void SelectItem(int item);
    // The number of items; the focus is kept within it and the scroll bar follows.
    void SetRange(int range);

    TScrollBar* HScrollBar = nullptr;
    TScrollBar* VScrollBar = nullptr;
    int NumCols = 1;
    int TopItem = 0;
    int Focused = 0;
    int Range = 0;

  private:
    static void DrawItemText(TDrawBuffer& b, int x, int columns, std::string_view text, int indent,
                             std::uint8_t color);
    int ItemAt(TPoint local) const;
    void TrackMouse(TEvent& event);
    bool HandleKey(TEvent& event);
    void ClampFields();
    static constexpr std::uint16_t kNoLink = 0xFFFF;
    std::uint16_t hScrollIndex_ = kNoLink;  // from a stream, until Awaken resolves them
    std::uint16_t vScrollIndex_ = kNoLink;
};

}  // namespace kalviron
