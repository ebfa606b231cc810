// SPDX-License-Identifier: MIT
#include "kalviron/framework/controls/t_file_list.h"

#include <algorithm>
#include <utility>

#include "kalviron/base/ascii_case.h"
#include "kalviron/base/printable.h"
#include "kalviron/framework/views/t_group.h"

namespace kalviron {

// Turns the raw entries of a folder into the rows of a file dialog's list, then shows them and
// reports the focus. ListedEntries filters and sorts, and SetEntries takes its result as it is, so
// row numbers, Focused and Range are all indexes into entries_. Each move of the focus goes
// through FocusItem, which updates the base class first and then tells the owner, who can read the
// new entry with FocusedEntry.
std::vector<TFolderEntry> ListedEntries(const std::string& folder,
                                        std::vector<TFolderEntry> entries,
                                        const TFileFilter& filter) {
    // Any "." or ".." from the reader is dropped, so the ".." added below appears once and first.
    // Folders skip the filter: "docs" stays listed under "*.txt".
    std::erase_if(entries, [&](const TFolderEntry& e) {
        return e.Name.empty() || e.Name == "." || e.Name == ".." ||
               (!e.IsFolder && !filter.Matches(e.Name));
    });
    // Each name's key made once: a large folder sorts without a copy per comparison.
    struct Keyed {
        std::string Key;
        TFolderEntry Entry;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(entries.size());
    // Braces evaluate left to right, so the key is made from the name before the entry is moved
    // away.
    for (TFolderEntry& e : entries) keyed.push_back({LowerAscii(e.Name), std::move(e)});
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.Entry.IsFolder != b.Entry.IsFolder) return a.Entry.IsFolder;
        // "b", "a" and "A" come out as "A", "a", "b": the first two share the key "a", and their
        // own bytes settle the tie.
        return a.Key != b.Key ? a.Key < b.Key : a.Entry.Name < b.Entry.Name;
    });
    std::vector<TFolderEntry> listed;
    listed.reserve(keyed.size() + 1);
    if (folder != "/") listed.push_back({"..", true});
    for (Keyed& k : keyed) listed.push_back(std::move(k.Entry));
    return listed;
}

TFileList::TFileList(const TRect& bounds, TScrollBar* vScrollBar)
    : TListViewer(bounds, 1, nullptr, vScrollBar) {}

void TFileList::SetEntries(std::vector<TFolderEntry> entries) {
    entries_ = std::move(entries);
    // Reset before SetRange, so the new range never meets a position from the old, perhaps longer,
    // list.
    Focused = TopItem = 0;
    SetRange(static_cast<int>(entries_.size()));
    // Focused is already 0, but the call sends the broadcast; an empty list sends none.
    if (Range > 0) FocusItem(0);
    DrawView();
}

// The pointer holds until the next SetEntries replaces the entries.
const TFolderEntry* TFileList::FocusedEntry() const {
    if (Focused < 0 || Focused >= static_cast<int>(entries_.size())) return nullptr;
    return &entries_[static_cast<std::size_t>(Focused)];
}

std::string TFileList::GetText(int item, int) {
    if (item < 0 || item >= static_cast<int>(entries_.size())) return {};
    const TFolderEntry& entry = entries_[static_cast<std::size_t>(item)];
    return entry.IsFolder ? Printable(entry.Name) + "/" : Printable(entry.Name);
}

void TFileList::FocusItem(int item) {
    TListViewer::FocusItem(item);
    if (Owner == nullptr) return;
    TEvent focused = TEvent::Broadcast(cmFileFocused, this);
    Owner->HandleEvent(focused);
}

void TFileList::Draw() {
    const bool active = GetState(sfFocused);
    const auto normal = static_cast<std::uint8_t>(GetColor(active ? 1 : 2));
    const auto focused = static_cast<std::uint8_t>(GetColor(active ? 3 : 4));
    TDrawBuffer b;
    for (int row = 0; row < Size.y; ++row) {
        const int item = TopItem + row;
        const bool isFocused = item == Focused && item < Range;
        const std::uint8_t color = isFocused ? focused : normal;
        // Blanks the whole row first, since one buffer serves every row and a short name would
        // leave the end of a longer one.
        b.MoveChar(0, ' ', color, Size.x);
        if (item < Range) {
            // Text starts in column 1, so it gets one column less than the row; the maximum keeps
            // a list of no width from asking for a negative count.
            b.MoveText(1, GetText(item, Size.x), color, std::max(0, Size.x - 1));
        } else if (row == 0) {
            b.MoveText(1, "<empty>", normal);
        }
        if (isFocused && active) SetCursor(1, row);
        WriteLine(0, row, Size.x, 1, b);
    }
}

}  // namespace kalviron
