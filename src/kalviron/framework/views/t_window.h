// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kalviron/framework/streams/heap_string.h"
#include "kalviron/framework/views/t_group.h"

namespace kalviron {

class TFrame;
class TStream;
struct TStreamRec;

// TWindow::Flags.
inline constexpr std::uint8_t wfMove = 0x01;  // dragged by its top line
inline constexpr std::uint8_t wfGrow = 0x02;
inline constexpr std::uint8_t wfClose = 0x04;  // has the close icon
inline constexpr std::uint8_t wfZoom = 0x08;

inline constexpr std::int16_t wnNoNumber = 0;

// TWindow::Palette: which of the application's window colour sets it draws in.
inline constexpr std::int16_t wpBlueWindow = 0;
inline constexpr std::int16_t wpCyanWindow = 1;
inline constexpr std::int16_t wpGrayWindow = 2;

// A framed group with a title and a shadow. Its frame is its first subview and draws its
// background. cmClose (from the close icon, or with no InfoPtr) closes it, or, while it runs
// modally, becomes cmCancel. Tab and Shift+Tab move the focus among its subviews.
class TWindow : public TGroup {
  public:
    // `title` is UTF-8 (utf8_text.h).
    TWindow(const TRect& bounds, std::string_view title, std::int16_t number);
    explicit TWindow(TStream& s);  // Load
    ~TWindow() override;

    // Destroys the window when Valid(cmClose) agrees; it must be owned by its owner then.
    virtual void Close();
    const TPalette* GetPalette() const override;
    // The title to show in at most `maxSize` columns, in CP437 ("" for none).
    virtual std::string GetTitle(int maxSize) const;
    void HandleEvent(TEvent& event) override;
    void SetState(std::uint16_t state, bool enable) override;
    void SizeLimits(TPoint& min, TPoint& max) override;
    void Store(TStream& s) const override;

    static constexpr TPoint MinWinSize{16, 6};

    std::uint8_t Flags = wfMove | wfClose;
    TRect ZoomRect;
    std::int16_t Number = wnNoNumber;
    std::int16_t Palette = wpBlueWindow;
    TFrame* Frame = nullptr;  // a subview, owned as the others
    PString Title = nullptr;  // owned, CP437
};

extern const TStreamRec RWindow;

}  // namespace kalviron
