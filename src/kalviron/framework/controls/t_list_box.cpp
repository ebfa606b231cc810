// SPDX-License-Identifier: MIT
#include "kalviron/framework/controls/t_list_box.h"

#include <cstring>

#include "kalviron/base/fixed_field.h"
#include "kalviron/framework/streams/heap_string.h"
#include "kalviron/framework/streams/t_collection.h"
#include "kalviron/framework/streams/t_stream.h"
#include "kalviron/framework/streams/t_stream_rec.h"
#include "kalviron/framework/terminal/utf8_text.h"
#include "kalviron/framework/views/t_draw_buffer.h"

namespace kalviron {

namespace {

// The list pointer's bytes in the record (the size of any object pointer).
constexpr std::size_t kPointerSize = sizeof(void*);
static_assert(TListBox::kDataSize == kPointerSize + sizeof(std::uint16_t));

}  // namespace

const TStreamRec RListBox = MakeStreamRec<TListBox>(23);

TListBox::TListBox(const TRect& bounds, int numCols, TScrollBar* vScrollBar)
    : TListViewer(bounds, numCols, nullptr, vScrollBar) {
    SetRange(0);
}

TListBox::TListBox(TStream& s) : TListViewer(s) {
    // The numbers of the list it showed mean nothing without that list.
    Range = Focused = TopItem = 0;
}

// The list belongs to whoever gave it (a dialog's data), so it stays.
TListBox::~TListBox() = default;

void TListBox::Store(TStream& s) const {
    TListViewer::Store(s);
}

std::uint16_t TListBox::DataSize() {
    return static_cast<std::uint16_t>(kDataSize);
}

void TListBox::GetData(void* rec) {
    auto* bytes = static_cast<unsigned char*>(rec);
    TCollection* list = list_;
    const auto selection =
        ToFixedField<std::uint16_t>(Focused, "TListBox::GetData: the focused item in its 16 bits");
    std::memcpy(bytes, &list, kPointerSize);
    std::memcpy(bytes + kPointerSize, &selection, sizeof selection);
}

void TListBox::SetData(const void* rec) {
    const auto* bytes = static_cast<const unsigned char*>(rec);
    TCollection* list = nullptr;
    std::uint16_t selection = 0;
    std::memcpy(&list, bytes, kPointerSize);
    std::memcpy(&selection, bytes + kPointerSize, sizeof selection);
    NewList(list);
    // A selection beyond the list focuses its last item.
    FocusItemNum(selection);
    DrawView();
}

std::string TListBox::GetText(int item, int maxLen) {
    if (list_ == nullptr || maxLen <= 0) return {};
    const std::string text =
        Cp437TextToUtf8(StrOf(static_cast<const std::string*>(list_->At(item))));
    return text.substr(0, TDrawBuffer::FitText(text, maxLen));
}

void TListBox::NewList(TCollection* list) {
    // Disposing the list being installed would leave the list box on freed memory.
    if (list_ != list) delete list_;
    list_ = list;
    SetRange(list != nullptr ? list->Count() : 0);
    if (Range > 0) FocusItem(0);
    DrawView();
}

}  // namespace kalviron
