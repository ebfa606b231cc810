// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>

#include "kalviron/framework/views/t_window.h"

namespace kalviron {

class THelpFile;
class THelpViewer;

// The eight colours of the help window, per AppPalette value (apColor, apBlackWhite,
// apMonochrome): 1 frame passive, 2 frame active, 3 frame icon, 4 scroll bar page, 5 scroll bar
// icons, 6 text, 7 cross-reference, 8 selected cross-reference. An application that shows help
// puts them at its palette's entries 64 to 71, where the window looks for them.
inline constexpr std::size_t HelpWindowPaletteSize = 8;
inline constexpr std::size_t HelpWindowPaletteFirst = 64;
const TPalette& HelpWindowColors(int mode);

// A window titled "Help" with a THelpViewer and its two scroll bars, centred in its owner.
// It owns the help file through the viewer: destroying the window destroys the viewer, the
// help file and its stream. Esc or the close icon closes it; run modally, it then ends with
// cmCancel.
class THelpWindow : public TWindow {
  public:
    THelpWindow(THelpFile* helpFile, std::uint16_t context);  // takes ownership of the file

    const TPalette* GetPalette() const override;  // its 1..8 are the application's 64..71
    void HandleEvent(TEvent& event) override;

    static constexpr TPoint DefaultSize{62, 19};

    THelpViewer* Viewer = nullptr;  // a subview, owned as the others
};

}  // namespace kalviron
