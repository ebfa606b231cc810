// SPDX-License-Identifier: MIT
#include "workbench_menus.h"

#include "kalviron/framework/terminal/commands.h"
#include "kalviron/framework/terminal/keys.h"

namespace kalviron {

// Builds the workbench's menu tree and, apart from it, maps a menu item's help context to a short
// hint. The two halves meet only in the hc constants, so an item added to the tree shows no hint
// until its context is given a row in the table too.
std::vector<TMenuItem> WorkbenchMenus() {
    // Close stands in two menus with the same cmClose, but each has its own context and so its own
    // hint; only the one under Window carries a key.
    return {
        SubMenu("~F~ile", {MenuItem("~O~pen...", cmOpen, kbF3, "F3", hcOpen),
                           MenuItem("~S~ave", cmSave, kbF2, "F2", hcSave),
                           MenuItem("Save ~a~s...", cmSaveAs, hcSaveAs),
                           MenuItem("~C~lose", cmClose, hcCloseFile), MenuSeparator(),
                           MenuItem("E~x~it", cmQuit, kbAltX, "Alt+X", hcExit)}),
        SubMenu("~W~indow",
                {MenuItem("~T~ile", cmTile, hcTile), MenuItem("C~a~scade", cmCascade, hcCascade),
                 MenuItem("~N~ext", cmNext, kbF6, "F6", hcNext),
                 MenuItem("~Z~oom", cmZoom, kbF5, "F5", hcZoom),
                 MenuItem("~C~lose", cmClose, kbAltF3, "Alt+F3", hcCloseWindow)}),
        SubMenu("~D~emo", {MenuItem("~C~ontrols...", cmControls, hcControls)}),
        SubMenu("~H~elp", {MenuItem("~A~bout...", cmAbout, hcAbout)}),
    };
}

std::string MenuHint(std::uint16_t helpCtx) {
    struct THint {
        std::uint16_t HelpCtx;
        const char* Text;
    };
    static constexpr THint kHints[] = {
        {hcOpen, "A file in a new window"},
        {hcSave, "The front window's file"},
        {hcSaveAs, "Under another name"},
        {hcCloseFile, "The front window"},
        {hcExit, "The end of the workbench"},
        {hcTile, "The windows side by side"},
        {hcCascade, "One over the other"},
        {hcNext, "The window behind to the front"},
        {hcZoom, "The front window fills the desktop"},
        {hcCloseWindow, "The front window"},
        {hcControls, "A dialog of every control"},
        {hcAbout, "What this program is"},
    };
    for (const THint& hint : kHints) {
        if (hint.HelpCtx == helpCtx) return hint.Text;
    }
    // A context without a row, 0 for instance, gives an empty string, which the status line passes
    // on without padding it for the clock.
    return {};
}

}  // namespace kalviron
