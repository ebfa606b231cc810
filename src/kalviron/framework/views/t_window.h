// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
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
// modally, becomes cmCancel. Tab and Shift+Tab move the focus among its subviews. With wfZoom,
// cmZoom (the zoom icon, F5) zooms it; cmResize (Ctrl+F5) moves it by the keys (see
// DragWindow). It is tileable (ofTileable) and keeps part of its top line on its owner however
// the owner shrinks (Reachable).
class TWindow : public TGroup {
  public:
    // `title` is UTF-8 (utf8_text.h).
    TWindow(const TRect& bounds, std::string_view title, std::int16_t number);
    explicit TWindow(TStream& s);  // Load
    ~TWindow() override;

    // Destroys the window when Valid(cmClose) agrees; it must be owned by its owner then.
    virtual void Close();
    const TPalette* GetPalette() const override;
    // The title to show in at most `maxSize` columns, in UTF-8 ("" for none); no limit when
    // `maxSize` is negative.
    virtual std::string GetTitle(int maxSize) const;
    void HandleEvent(TEvent& event) override;
    void SetState(std::uint16_t state, bool enable) override;
    void SizeLimits(TPoint& min, TPoint& max) override;
    void Store(TStream& s) const override;

    // Fills the owner, keeping the bounds it had in ZoomRect; when it fills it already, goes
    // back to ZoomRect (made Reachable).
    virtual void Zoom();
    // It covers the whole owner.
    bool Zoomed() const;
    // By the grow mode, as every view; a zoomed window stays zoomed, and any other keeps part
    // of its top line on the owner (Reachable). Where that (or its minimum size) moved it, it
    // goes on from where it would have been: a terminal shrunk and grown again puts it back.
    void CalcBounds(TRect& bounds, TPoint delta) override;
    void ChangeBounds(const TRect& bounds) override;
    // `bounds` moved, as little as it takes, so that its top line is on the owner's rows and at
    // least MinShownColumns of it (or its whole width, or the owner's, if less) on its columns:
    // always something to click and drag. Unchanged outside an owner.
    TRect Reachable(TRect bounds) const;
    // Moves (dmDragMove) or resizes (dmDragGrow) the window within its owner, keeping it
    // Reachable. From a mouse-down it follows the mouse until the button is let go; from any
    // other event it follows the keys: arrows move (or resize, without dmDragMove), and with
    // both modes Shift+arrows resize; Enter keeps the place, Esc puts it back.
    void DragWindow(TEvent& event, std::uint8_t mode);

    static constexpr TPoint MinWinSize{16, 6};
    static constexpr int MinShownColumns = 8;

    std::uint8_t Flags = wfMove | wfClose;
    TRect ZoomRect;
    std::int16_t Number = wnNoNumber;
    std::int16_t Palette = wpBlueWindow;
    TFrame* Frame = nullptr;  // a subview, owned as the others
    PString Title = nullptr;  // owned, UTF-8 (CP437 on a stream)

  private:
    // Where the owner's growth would have put it, while the limits keep it elsewhere (at
    // shownAt_); any other change of its bounds forgets it.
    std::optional<TRect> wanted_;
    TRect shownAt_;
};

extern const TStreamRec RWindow;

}  // namespace kalviron
