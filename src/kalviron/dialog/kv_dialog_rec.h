// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>

#include "kalviron/framework/controls/t_list_box.h"
#include "kalviron/registers/kv_regs.h"

namespace kalviron {

class TSizeCollection;

// The configuration dialog's data, laid out as the dialog's data transfer reads and writes it:
// each data-carrying control's bytes in insertion order, end to end (the check boxes, then per
// region its start-address field and its block-size list). Packed, so no padding can creep in
// between a 16-bit field and a list pointer; copy fields by value, never bind references to them.
#pragma pack(push, 1)
struct TKVDialogRec {
    std::uint16_t Checks = 0;  // bits 0-7 CCR0, bit 8 RPL (CCR1 bit 0), bits 9-15 CCR1 bits 1-7
    std::uint16_t NC1 = 0;     // region 1 start, in 4 KB blocks (address bits 23-12)
    TSizeCollection* Size1Choices = nullptr;  // the list shown: always NCSizes
    std::uint16_t Size1 = 0;                  // the block-size code, the list's focused item
    std::uint16_t NC2 = 0;
    TSizeCollection* Size2Choices = nullptr;
    std::uint16_t Size2 = 0;
    std::uint16_t NC3 = 0;
    TSizeCollection* Size3Choices = nullptr;
    std::uint16_t Size3 = 0;
    std::uint16_t NC4 = 0;
    TSizeCollection* Size4Choices = nullptr;
    std::uint16_t Size4 = 0;
};
#pragma pack(pop)

// One region's share: a start-address field (2 bytes) and a list box.
inline constexpr std::size_t kKVRegionDataSize = 2 + TListBox::kDataSize;
static_assert(TListBox::kDataSize == sizeof(void*) + 2);
static_assert(sizeof(TKVDialogRec) == 2 + 4 * kKVRegionDataSize);
static_assert(offsetof(TKVDialogRec, Checks) == 0);
static_assert(offsetof(TKVDialogRec, NC1) == 2);
static_assert(offsetof(TKVDialogRec, Size1Choices) == 4);
static_assert(offsetof(TKVDialogRec, Size1) == 4 + sizeof(void*));
static_assert(offsetof(TKVDialogRec, NC2) == 2 + kKVRegionDataSize);
static_assert(offsetof(TKVDialogRec, Size2Choices) == 4 + kKVRegionDataSize);
static_assert(offsetof(TKVDialogRec, Size2) == 4 + sizeof(void*) + kKVRegionDataSize);
static_assert(offsetof(TKVDialogRec, NC3) == 2 + 2 * kKVRegionDataSize);
static_assert(offsetof(TKVDialogRec, Size3) == 4 + sizeof(void*) + 2 * kKVRegionDataSize);
static_assert(offsetof(TKVDialogRec, NC4) == 2 + 3 * kKVRegionDataSize);
static_assert(offsetof(TKVDialogRec, Size4Choices) == 4 + 3 * kKVRegionDataSize);
static_assert(offsetof(TKVDialogRec, Size4) == 4 + sizeof(void*) + 3 * kKVRegionDataSize);

// Register image to dialog record: every field written, the lists set to NCSizes. The image's
// signature is not looked at.
void ToDialogRec(const TKVRegs& KVRegs, TKVDialogRec& KVDialog);
// Dialog record to register image: the signature's length and ten characters are set (its other
// bytes are kept), CCR1 keeps only RPL, and the region bytes take the block numbers' low 12 bits.
void ToKVRec(const TKVDialogRec& KVDialog, TKVRegs& KVRegs);

}  // namespace kalviron
