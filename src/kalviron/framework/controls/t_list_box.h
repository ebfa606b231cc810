// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "kalviron/framework/controls/t_list_viewer.h"

namespace kalviron {

class TCollection;
class TStream;
struct TStreamRec;

// A list box's data record: the list, then the focused item. In a dialog's data the two lie end
// to end with nothing between them (TListBox::DataSize bytes: the pointer at offset 0, the
// selection at offset sizeof(void*)); copy them with memcpy, not through this struct, which may
// have padding after Selection.
struct TListBoxRec {
    TCollection* List;
    std::uint16_t Selection;  // 0 to 65535: GetData refuses a focused item beyond it
};

// A one-list viewer over a collection of heap strings (PString items, CP437, as a record holds
// them: make them from a program's UTF-8 with NewUtf8Str; a null item shows as an empty text).
// GetText gives them as UTF-8. The list box does not own
// its list: destroying the list box leaves it alone.
class TListBox : public TListViewer {
  public:
    TListBox(const TRect& bounds, int numCols, TScrollBar* vScrollBar);
    // Load: the links and the numbers; the list itself is not on the stream, so a loaded list
    // box is empty until it gets one.
    explicit TListBox(TStream& s);
    ~TListBox() override;  // the list is not disposed

    static constexpr std::size_t kDataSize = sizeof(void*) + sizeof(std::uint16_t);

    std::uint16_t DataSize() override;  // kDataSize
    // The list pointer, then Focused as 16 bits. The list may hold any number of items (an int:
    // TCollection::kMaxCount), but the record takes a focused item up to 65535 only: beyond it,
    // std::length_error.
    void GetData(void* rec) override;
    // NewList(list), then the selection focused (one beyond the list focuses its last item).
    void SetData(const void* rec) override;
    std::string GetText(int item, int maxLen) override;
    // Disposes the old list (unless it is `list` itself), installs `list` (null: none), sets
    // the range to its count, focuses item 0 and redraws.
    virtual void NewList(TCollection* list);
    void Store(TStream& s) const override;

    TCollection* List() const { return list_; }

  protected:
    // Lets a derived list box drop its list without disposing it, e.g. before its NewList
    // calls this one on a list that someone else owns.
    void ForgetList() { list_ = nullptr; }

  private:
    TCollection* list_ = nullptr;
};

extern const TStreamRec RListBox;

}  // namespace kalviron
