// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kalviron/framework/controls/t_list_box.h"

namespace kalviron {

class TTextCollection;

// A list box that owns its items: a copy of the texts it was given as UTF-8, kept and shown so. Its
// data is the focused item alone, 16 bits, so a dialog's record holds no pointer and nothing is
// shared or disposed behind anyone's back.
//
// NewList still takes a list from outside (the classic way in): that list is shown and never
// disposed by this box, its giver keeps it; the box's own copy is freed. A text list box is not
// registered for streams (TStream::Put of one sets stPutError).
class TTextListBox : public TListBox {
  public:
    // One column; `vScrollBar` (may be null) is the owner's subview, as for every list box.
    TTextListBox(const TRect& bounds, TScrollBar* vScrollBar,
                 const std::vector<std::string>& items = {});
    ~TTextListBox() override;  // frees its own copy

    // Replaces the items with a copy of `items` (UTF-8), focuses the first one and redraws.
    void SetItems(const std::vector<std::string>& items);

    std::uint16_t DataSize() override;  // 2: the focused item
    // Focused as 16 bits: up to 65535 (the items themselves are not limited so); beyond it,
    // std::length_error.
    void GetData(void* rec) override;
    void SetData(const void* rec) override;  // focuses that item (past the end: the last), redraws
    // Its own items as they were given; those of a list from NewList as TListBox gives them.
    std::string GetText(int item, int maxLen) override;
    // Shows `list` (null: none) without taking it; the box's own copy, if shown, is freed.
    void NewList(TCollection* list) override;

  private:
    std::unique_ptr<TTextCollection> own_;
};

}  // namespace kalviron
