// SPDX-License-Identifier: MIT
#include "kalviron/framework/help/t_help_application.h"

#include <array>
#include <memory>
#include <string>

#include "kalviron/framework/controls/message_box.h"
#include "kalviron/framework/help/help_file.h"
#include "kalviron/framework/help/t_help_window.h"
#include "kalviron/framework/streams/t_dos_stream.h"
#include "kalviron/framework/terminal/utf8_text.h"

namespace kalviron {

// Gives an application context help through one routine, GiveHelp, reached in two ways: GetEvent
// takes cmHelp as it is fetched and uses the current help context, while HandleEvent takes the
// application's own command number with the context inside the event. Each call opens the help
// file anew and hands it to a window that is run modally. The joined palettes here supply that
// window's colours.
static_assert(AppPaletteSize + HelpWindowPaletteSize == HelpAppPaletteSize);
static_assert(HelpWindowPaletteFirst == AppPaletteSize + 1);

const TPalette& HelpAppPaletteFor(int mode) {
    static const std::array<TPalette, 3> palettes = [] {
        std::array<TPalette, 3> p;
        for (int m = 0; m < 3; ++m) {
            std::string entries(AppPaletteFor(m).Entries());
            // Appended after the application's entries, so the window's first entry has the number
            // HelpWindowPaletteFirst asserted above.
            entries += HelpWindowColors(m).Entries();
            p[static_cast<std::size_t>(m)] = TPalette(entries);
        }
        return p;
    }();
    return palettes[static_cast<std::size_t>(mode >= 0 && mode < 3 ? mode : 0)];
}

THelpApplication::THelpApplication(Terminal& terminal, std::string_view helpFileName,
                                   std::uint16_t helpCommandNumber)
    : TApplication(terminal), HFileName(helpFileName), HelpCommandNumber(helpCommandNumber) {
    RegisterHelpFile();
}

void THelpApplication::GetEvent(TEvent& event) {
    TApplication::GetEvent(event);
    // A cmHelp while the help window is open goes on to the window, which does not open another.
    if (event.What == evCommand && event.Message.Command == cmHelp && !HelpInProgress) {
        // Set before GiveHelp, because events are fetched through here again while its window
        // runs.
        HelpInProgress = true;
        GiveHelp(GetHelpCtx());
        HelpInProgress = false;
        ClearEvent(event);
    }
}

void THelpApplication::HandleEvent(TEvent& event) {
    TApplication::HandleEvent(event);
    if (event.What == evCommand && HelpCommandNumber != 0 &&
        event.Message.Command == HelpCommandNumber) {
        GiveHelp(event.Message.InfoWord());
        ClearEvent(event);
    }
}

const TPalette* THelpApplication::GetPalette() const {
    return &HelpAppPaletteFor(AppPalette);
}

void THelpApplication::GiveHelp(std::uint16_t context) {
    auto stream =
        std::make_unique<TDosStream>(FindHelpFile(ToUtf8(HFileName), HelpSearch), stOpenRead);
    const TDosStream& opened = *stream;
    auto file = std::make_unique<THelpFile>(stream.release());  // owns the stream from here on
    // Tested only after THelpFile is built, so an error it meets in reading the stream is reported
    // like a failed opening. The reference stays usable because file still owns the stream.
    if (opened.Status != stOk) {
        MessageBox("Could not open help file.", mfError | mfOKButton);
        return;
    }
    std::unique_ptr<THelpWindow> window =
        ValidView(std::make_unique<THelpWindow>(file.release(), context));
    if (!window) return;
    // In the application itself, so it lies in front of the desktop and every dialog on it.
    ExecView(window.get());
}

}  // namespace kalviron
