// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

#include "kalviron/base/counted_string.h"
#include "kalviron/framework/help/help_file_search.h"
#include "kalviron/framework/views/t_application.h"

namespace kalviron {

// The application palette of a help application, per AppPalette value: the framework's 63
// entries for that mode, then the help window's eight (entries 64 to 71).
inline constexpr std::size_t HelpAppPaletteSize = 71;
const TPalette& HelpAppPaletteFor(int mode);

// An application that opens the help window on the focused view's help context whenever
// cmHelp (F1 through the status line) arrives, in whatever modal loop is running, one window at
// a time. Like every application base it leaves InitViews() to the most derived class.
class THelpApplication : public TApplication {
  public:
    // The name is cut to 60 characters; helpCommandNumber 0 turns the command path off.
    THelpApplication(Terminal& terminal, std::string_view helpFileName,
                     std::uint16_t helpCommandNumber);

    // Catches cmHelp as it is fetched, unless a help window opened that way is open already.
    void GetEvent(TEvent& event) override;
    // HelpCommandNumber (when not 0) opens help on the context in the event's InfoWord.
    void HandleEvent(TEvent& event) override;
    const TPalette* GetPalette() const override;  // HelpAppPaletteFor(AppPalette)

    // Opens HFileName (looked for as HelpSearch says) and runs the help window on `context`
    // modally in the application; a file that cannot be opened or read is reported with "Could
    // not open help file.".
    void GiveHelp(std::uint16_t context);

    // The help file's name in CP437, from the UTF-8 name given (cut to 60 characters); opened
    // as its UTF-8 form (ToUtf8), so a character with no CP437 form does not survive it.
    String60 HFileName;
    std::uint16_t HelpCommandNumber = 0;
    // Where else HFileName is looked for; empty, only the current folder (or the path it names).
    HelpFileSearch HelpSearch;

    // True exactly while a help window opened through cmHelp is open.
    static inline bool HelpInProgress = false;
};

}  // namespace kalviron
