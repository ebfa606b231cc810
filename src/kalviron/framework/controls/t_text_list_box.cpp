// SPDX-License-Identifier: MIT
#include "kalviron/framework/controls/t_text_list_box.h"

#include <cstring>
#include <string_view>
#include <utility>

#include "kalviron/base/fixed_field.h"
#include "kalviron/framework/streams/heap_string.h"
#include "kalviron/framework/streams/t_text_collection.h"

namespace kalviron {

// Shows a private copy of the caller's strings in a one-column list box. The constructor and
// SetItems fill a fresh collection held by own_, GetText reads from it while it is the list on
// show, and GetData and SetData carry only the focused index. The base holds a plain pointer to
// the list, so the methods that replace it keep the old copy alive until the base has moved on.
TTextListBox::TTextListBox(const TRect& bounds, TScrollBar* vScrollBar,
                           const std::vector<std::string>& items)
    : TListBox(bounds, 1, vScrollBar) {
    SetItems(items);
}

// The base never disposes the list it shows when it is destroyed; the copy goes with own_.
TTextListBox::~TTextListBox() = default;

void TTextListBox::SetItems(const std::vector<std::string>& items) {
    auto copy = std::make_unique<TTextCollection>(static_cast<int>(items.size()), 4);
    for (const std::string& item : items) copy->InsertText(item);
    TCollection* shown = copy.get();
    // The old copy is freed only once the box no longer shows it.
    std::unique_ptr<TTextCollection> old = std::exchange(own_, std::move(copy));
    ForgetList();
    TListBox::NewList(shown);
}

std::string TTextListBox::GetText(int item, int maxLen) {
    // The cast below is valid only for own_, whose items are strings; a list given through NewList
    // may hold anything, so the base reads it.
    if (List() == nullptr || List() != own_.get()) return TListBox::GetText(item, maxLen);
    if (maxLen <= 0) return {};
    const std::string_view text = StrOf(static_cast<const std::string*>(List()->At(item)));
    return std::string(text.substr(0, TDrawBuffer::FitText(text, maxLen)));
}

std::uint16_t TTextListBox::DataSize() {
    return sizeof(std::uint16_t);
}

void TTextListBox::GetData(void* rec) {
    const auto focused = ToFixedField<std::uint16_t>(
        Focused, "TTextListBox::GetData: the focused item in its 16 bits");
    std::memcpy(rec, &focused, sizeof focused);
}

void TTextListBox::SetData(const void* rec) {
    std::uint16_t focused = 0;
    // Copied by bytes because rec need not be aligned for a 16-bit read.
    std::memcpy(&focused, rec, sizeof focused);
    FocusItemNum(focused);
    DrawView();
}

void TTextListBox::NewList(TCollection* list) {
    std::unique_ptr<TTextCollection> old;
    // Given the box's own list again, the copy stays owned. Otherwise it moves to a local that
    // frees it on return, after the base has changed lists.
    if (list != own_.get()) old = std::move(own_);
    ForgetList();
    TListBox::NewList(list);
}

}  // namespace kalviron
