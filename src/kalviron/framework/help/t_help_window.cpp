// SPDX-License-Identifier: MIT
#include "kalviron/framework/help/t_help_window.h"

#include <memory>

#include "kalviron/framework/controls/t_scroll_bar.h"
#include "kalviron/framework/help/help_file.h"
#include "kalviron/framework/help/t_help_viewer.h"
#include "kalviron/framework/terminal/keys.h"

namespace kalviron {

const TPalette& HelpWindowColors(int mode) {
    // Black on cyan text, yellow references, the selected one yellow on blue.
    static const TPalette color("\x37\x3F\x3A\x13\x13\x30\x3E\x1E");
    static const TPalette blackWhite("\x07\x0F\x07\x70\x70\x07\x0F\x70");
    // Bright for a reference, reverse for the selected one: both show on any monochrome screen.
    static const TPalette monochrome("\x07\x0F\x07\x70\x70\x07\x0F\x70");
    switch (mode) {
        case 1:
            return blackWhite;
        case 2:
            return monochrome;
        default:
            return color;
    }
}

THelpWindow::THelpWindow(THelpFile* helpFile, std::uint16_t context)
    : TWindow(TRect({0, 0}, DefaultSize), "Help", wnNoNumber) {
    std::unique_ptr<THelpFile> file(helpFile);
    Options |= ofCentered;
    const TRect r = GetExtent();

    auto vBar = std::make_unique<TScrollBar>(TRect(r.b.x - 1, r.a.y + 1, r.b.x, r.b.y - 1));
    auto hBar = std::make_unique<TScrollBar>(TRect(r.a.x + 2, r.b.y - 1, r.b.x - 2, r.b.y));
    // The bars take the scrolling keys the viewer leaves (arrows, PgUp, PgDn, Home, End).
    vBar->Options |= ofPostProcess;
    hBar->Options |= ofPostProcess;
    TScrollBar* v = Insert(std::move(vBar));
    TScrollBar* h = Insert(std::move(hBar));

    TRect inner = r;
    inner.Grow(-1, -1);
    Viewer = Insert(std::make_unique<THelpViewer>(inner, h, v, std::move(file), context));
}

const TPalette* THelpWindow::GetPalette() const {
    static const TPalette palette("\x40\x41\x42\x43\x44\x45\x46\x47");
    return &palette;
}

void THelpWindow::HandleEvent(TEvent& event) {
    const bool closing = (event.What == evKeyDown && event.KeyDown.KeyCode == kbEsc) ||
                         (event.What == evCommand && event.Message.Command == cmCancel);
    if (closing && GetState(sfModal)) {
        ClearEvent(event);
        EndModal(cmCancel);
        return;
    }
    if (event.What == evKeyDown && event.KeyDown.KeyCode == kbEsc) {
        ClearEvent(event);
        Close();  // may destroy this window: return at once
        return;
    }
    // The close icon arrives as cmClose: TWindow turns it into cmCancel while modal.
    TWindow::HandleEvent(event);
}

}  // namespace kalviron
