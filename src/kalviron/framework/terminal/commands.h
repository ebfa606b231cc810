// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace kalviron {

// Commands with fixed values.
inline constexpr std::uint16_t cmValid = 0;
inline constexpr std::uint16_t cmQuit = 1;
inline constexpr std::uint16_t cmError = 2;
inline constexpr std::uint16_t cmMenu = 3;
inline constexpr std::uint16_t cmClose = 4;
inline constexpr std::uint16_t cmZoom = 5;
inline constexpr std::uint16_t cmResize = 6;
inline constexpr std::uint16_t cmNext = 7;
inline constexpr std::uint16_t cmPrev = 8;
inline constexpr std::uint16_t cmHelp = 9;
inline constexpr std::uint16_t cmOK = 10;
inline constexpr std::uint16_t cmCancel = 11;
inline constexpr std::uint16_t cmYes = 12;
inline constexpr std::uint16_t cmNo = 13;
inline constexpr std::uint16_t cmDefault = 14;

// Window arrangement, taken by the desktop.
inline constexpr std::uint16_t cmTile = 20;     // its windows side by side, filling it
inline constexpr std::uint16_t cmCascade = 21;  // its windows overlapping, each title showing

// Framework broadcasts and internal commands (values of our own, all below 100).
inline constexpr std::uint16_t cmReceivedFocus = 50;
inline constexpr std::uint16_t cmReleasedFocus = 51;
inline constexpr std::uint16_t cmCommandSetChanged = 52;
inline constexpr std::uint16_t cmScrollBarChanged = 53;
inline constexpr std::uint16_t cmScrollBarClicked = 54;
inline constexpr std::uint16_t cmSelectWindowNum = 55;
inline constexpr std::uint16_t cmListItemSelected = 56;
inline constexpr std::uint16_t cmGrabDefault = 61;
inline constexpr std::uint16_t cmReleaseDefault = 62;
inline constexpr std::uint16_t cmScreenChanged = 63;  // the terminal changed size

// Timers (TView::SetTimer).
inline constexpr std::uint16_t cmTimerExpired = 64;  // broadcast; InfoPtr: the TTimerId

// The file dialog's (80 to 84).
inline constexpr std::uint16_t cmFileFocused = 80;  // its list's focus moved (InfoPtr: the list)

// The editor's commands.
inline constexpr std::uint16_t cmSave = 30;         // write the file
inline constexpr std::uint16_t cmSaveAs = 31;       // write it under a name asked for
inline constexpr std::uint16_t cmCut = 32;          // the selection to the clipboard, removed
inline constexpr std::uint16_t cmCopy = 33;         // the selection to the clipboard
inline constexpr std::uint16_t cmPaste = 34;        // the clipboard's text at the cursor
inline constexpr std::uint16_t cmUndo = 35;         // the last change taken back
inline constexpr std::uint16_t cmRedo = 36;         // the last change undone made again
inline constexpr std::uint16_t cmFind = 37;         // the find dialog
inline constexpr std::uint16_t cmReplace = 38;      // the replace dialog
inline constexpr std::uint16_t cmSearchAgain = 39;  // the next match of the last search
inline constexpr std::uint16_t cmGoToLine = 40;     // the go-to-line dialog
inline constexpr std::uint16_t cmSelectAll = 41;    // the whole text selected
inline constexpr std::uint16_t cmNew = 42;          // a new, empty text (the program's to take)
inline constexpr std::uint16_t cmOpen = 43;         // a file to open (the program's to take)

// Help contexts.
inline constexpr std::uint16_t hcNoContext = 0;
inline constexpr std::uint16_t hcDragging = 1;

}  // namespace kalviron
