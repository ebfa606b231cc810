// SPDX-License-Identifier: MIT
#include "kalviron/dialog/config_dialog.h"

#include <array>
#include <string_view>

#include "kalviron/dialog/config_dialog_access.h"
#include "kalviron/dialog/file_buttons.h"
#include "kalviron/dialog/kv_commands.h"
#include "kalviron/dialog/kv_help.h"
#include "kalviron/dialog/regs_buttons.h"
#include "kalviron/dialog/t_binary_check_boxes.h"
#include "kalviron/dialog/t_group_box.h"
#include "kalviron/dialog/t_nc_start_line.h"
#include "kalviron/dialog/t_size_list_box.h"
#include "kalviron/framework/controls/s_item.h"
#include "kalviron/framework/controls/t_button.h"
#include "kalviron/framework/controls/t_label.h"
#include "kalviron/framework/controls/t_scroll_bar.h"
#include "kalviron/registers/register_access.h"
#include "kalviron/registers/register_fields.h"

namespace kalviron {

namespace {

// Item n is bit n of the check boxes' value: CCR0 bits 0-7, then RPL, bit 0 of CCR1.
constexpr std::array<std::string_view, 9> kBitLabels = {
    "~N~C0", "N~C~1", "~A~20M", "~K~EN", "~F~LUSH", "~B~ARB", "C~O~", "~S~USPEND", "R~P~L"};

// Each label is the name of the register bit in its place, with the hot key marked.
constexpr bool LabelsNameTheBits() {
    for (std::size_t i = 0; i < kBitLabels.size(); ++i) {
        std::string_view name = kKVBits[i].name;
        for (char c : kBitLabels[i]) {
            if (c == '~') continue;
            if (name.empty() || name.front() != c) return false;
            name.remove_prefix(1);
        }
        if (!name.empty()) return false;
    }
    return kBitLabels.size() == kKVBits.size();
}
static_assert(LabelsNameTheBits());

std::unique_ptr<TSItem> RegisterBitItems() {
    // The chain is built from its end.
    std::unique_ptr<TSItem> items;
    for (auto it = kBitLabels.rbegin(); it != kBitLabels.rend(); ++it) {
        items = NewSItem(*it, std::move(items));
    }
    return items;
}

// One non-cacheable region: the start-address field and its label, the block-size list and its
// scroll bar, four rows below the region before it.
void InsertRegion(TDialog& d, int region, std::uint16_t helpCtx) {
    static constexpr std::array<std::string_view, 4> kLabels = {"Non Cache ~1~", "Non Cache ~2~",
                                                                "Non Cache ~3~", "Non Cache ~4~"};
    const int top = 2 + 4 * (region - 1);

    auto start = std::make_unique<TNCStartLine>(TRect(20, top + 1, 28, top + 2));
    start->HelpCtx = helpCtx;
    TNCStartLine* field = d.Insert(std::move(start));
    d.Insert(std::make_unique<TLabel>(TRect(18, top, 30, top + 1),
                                      kLabels[static_cast<std::size_t>(region - 1)], field));

    // The scroll bar is inserted after the list, over the list's last column.
    auto bar = std::make_unique<TScrollBar>(TRect(44, top, 45, top + 3));
    auto list = std::make_unique<TSpecialListBox>(TRect(31, top, 45, top + 3), 1, bar.get());
    list->HelpCtx = helpCtx;
    d.Insert(std::move(list));
    d.Insert(std::move(bar));
}

}  // namespace

std::unique_ptr<TDialog> MakeConfigDialog() {
    auto d = std::make_unique<TDialog>(TRect(7, 3, 73, 21), "Edit Cache Configuration Registers");
    d->HelpCtx = hcIndex;

    auto bits = std::make_unique<TBinaryCheckBoxes>(TRect(2, 2, 15, 11), RegisterBitItems());
    bits->HelpCtx = hcCCR0;
    TBinaryCheckBoxes* checks = d->Insert(std::move(bits));
    d->Insert(std::make_unique<TLabel>(TRect(1, 1, 15, 2), "CCR0, CCR1:", checks));

    InsertRegion(*d, 1, hcNCR1);
    InsertRegion(*d, 2, hcNCR2);
    InsertRegion(*d, 3, hcNCR3);
    InsertRegion(*d, 4, hcNCR4);

    d->Insert(std::make_unique<TGroupBox>(TRect(49, 2, 61, 8), "CPU"));
    d->Insert(
        std::make_unique<TReadRegsButton>(TRect(50, 3, 60, 5), "~R~ead", cmReadRegs, bfNormal));
    d->Insert(
        std::make_unique<TWriteRegsButton>(TRect(50, 5, 60, 7), "~W~rite", cmWriteRegs, bfNormal));
    d->Insert(std::make_unique<TGroupBox>(TRect(49, 8, 61, 14), "File"));
    d->Insert(
        std::make_unique<TReadFileButton>(TRect(50, 9, 60, 11), "Read", cmReadFile, bfNormal));
    d->Insert(
        std::make_unique<TWriteFileButton>(TRect(50, 11, 60, 13), "Write", cmWriteFile, bfNormal));
    d->Insert(std::make_unique<TButton>(TRect(50, 14, 60, 16), "Quit", cmCancel, bfNormal));
    return d;
}

std::unique_ptr<TDialog> OpenConfigDialog() {
    TKVRegs KVRegs;
    ReadKVRegs(KVRegs);
    std::unique_ptr<TDialog> D = MakeConfigDialog();
    D->SelectNext(false);
    ShowRegs(*D, KVRegs);
    return D;
}

}  // namespace kalviron
