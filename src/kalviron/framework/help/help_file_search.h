// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kalviron {

// Where a help application looks for its help file besides the current folder.
struct HelpFileSearch {
    // When not empty: the one file to open, over every other place.
    std::string ExplicitFile;
    // Tried in this order when the current folder holds no such file.
    std::vector<std::filesystem::path> Folders;
};

// The path to open for the help file `name`: the explicit file when there is one; a name with a
// folder in it as it is; else the first readable regular file of that name in the current folder
// or one of the search folders; else the bare name, whose opening then fails as it always did.
std::string FindHelpFile(std::string_view name, const HelpFileSearch& search);

// The search of an installed program whose data folder is `dataFolder` (its name under share/,
// where kalviron_add_help_file installs its help files): the file named by the environment
// variable `variable` (no variable when empty), then that data folder beside the running
// executable's folder (`<prefix>/share/<dataFolder>/` for `<prefix>/bin/`; none when the name
// is empty), then the executable's own folder (the build tree).
HelpFileSearch InstalledHelpSearch(std::string_view dataFolder, std::string_view variable = {});

}  // namespace kalviron
