// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace kalviron {

// TView::State bits.
inline constexpr std::uint16_t sfVisible = 0x0001;
inline constexpr std::uint16_t sfCursorVis = 0x0002;
inline constexpr std::uint16_t sfCursorIns = 0x0004;
inline constexpr std::uint16_t sfShadow = 0x0008;
inline constexpr std::uint16_t sfActive = 0x0010;
inline constexpr std::uint16_t sfSelected = 0x0020;
inline constexpr std::uint16_t sfFocused = 0x0040;
inline constexpr std::uint16_t sfDragging = 0x0080;
// From here on the flags lie above the low byte, so a mask holding them must stay 16 bits wide:
// cut to 8 bits, sfDisabled would become 0.
inline constexpr std::uint16_t sfDisabled = 0x0100;
inline constexpr std::uint16_t sfModal = 0x0200;
inline constexpr std::uint16_t sfDefault = 0x0400;
inline constexpr std::uint16_t sfExposed = 0x0800;

// TView::Options bits.
inline constexpr std::uint16_t ofSelectable = 0x0001;
inline constexpr std::uint16_t ofTopSelect = 0x0002;
inline constexpr std::uint16_t ofFirstClick = 0x0004;
inline constexpr std::uint16_t ofFramed = 0x0008;
inline constexpr std::uint16_t ofPreProcess = 0x0010;
inline constexpr std::uint16_t ofPostProcess = 0x0020;
inline constexpr std::uint16_t ofBuffered = 0x0040;
inline constexpr std::uint16_t ofTileable = 0x0080;
inline constexpr std::uint16_t ofCenterX = 0x0100;
inline constexpr std::uint16_t ofCenterY = 0x0200;
// Both centring bits, 0x0100 | 0x0200. Options & ofCentered is already nonzero with one of them
// set; a test for both must compare the result with ofCentered.
inline constexpr std::uint16_t ofCentered = 0x0300;
inline constexpr std::uint16_t ofValidate = 0x0400;

// TView::GrowMode bits: which edges follow the owner's bottom-right corner when it resizes.
inline constexpr std::uint8_t gfGrowLoX = 0x01;
inline constexpr std::uint8_t gfGrowLoY = 0x02;
inline constexpr std::uint8_t gfGrowHiX = 0x04;
inline constexpr std::uint8_t gfGrowHiY = 0x08;
// When both edges of an axis follow, the view moves and keeps its size: an owner 10 columns wider
// shifts the left and the right edge by 10 each, where gfGrowHiX alone makes the view 10 columns
// wider.
inline constexpr std::uint8_t gfGrowAll = 0x0F;
inline constexpr std::uint8_t gfGrowRel = 0x10;

// TView::DragMode bits.
inline constexpr std::uint8_t dmDragMove = 0x01;
inline constexpr std::uint8_t dmDragGrow = 0x02;
// The limits take the high four bits and the drag modes the low ones, so one byte carries both:
// dmDragMove | dmLimitLoY is 0x21, and masking that with dmLimitAll gives 0x20.
inline constexpr std::uint8_t dmLimitLoX = 0x10;
inline constexpr std::uint8_t dmLimitLoY = 0x20;
inline constexpr std::uint8_t dmLimitHiX = 0x40;
inline constexpr std::uint8_t dmLimitHiY = 0x80;
inline constexpr std::uint8_t dmLimitAll = 0xF0;

// TGroup::Phase.
enum class TPhase { phFocused, phPreProcess, phPostProcess };

}  // namespace kalviron
