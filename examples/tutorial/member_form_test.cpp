// SPDX-License-Identifier: MIT
// tutorial-form-test: the tutorial's form on a memory terminal, driven by scripted keys, with no
// terminal at all (docs/tutorial.md). Exit code 0 when every check holds.

#include "member_form.h"

#include <kalviron/framework/controls/message_box.h>
#include <kalviron/framework/terminal/commands.h>
#include <kalviron/framework/terminal/keys.h>
#include <kalviron/framework/terminal/memory_terminal.h>
#include <kalviron/framework/terminal/utf8_text.h>

#include <cstdio>
#include <string>
#include <string_view>

// The names this file takes from the libraries, which keep them in namespace kalviron.
using kalviron::cmOK;
using kalviron::kbDown;
using kalviron::kbEnter;
using kalviron::kbF1;
using kalviron::kbTab;
using kalviron::MemoryTerminal;
using kalviron::SetMessageBoxHandler;
using kalviron::ToUtf8;

namespace {

// Failures are counted and do not stop the run, so one run reports every check that fails; main
// turns the count into the exit code.
int failures = 0;

void Check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "FAILED: %s\n", what);
        ++failures;
    }
}

// The form run on `terminal` with the keys already pushed; `screen` gets what was shown when
// they ran out, inside whatever loop was running (the memory terminal then ends every loop).
bool RunScripted(MemoryTerminal& terminal, MemberRecord& record, std::string& screen) {
    // Only the first screen is kept: the handler may run again as each enclosing loop ends, and by
    // then an inner window may be gone.
    terminal.SetExhaustionHandler([&] {
        if (screen.empty()) screen = terminal.Utf8Screen();
    });
    return RunMemberForm(terminal, record);
}

// The Tabs go from name to date to city list. Two Downs move the list from index 0 to 2, which is
// Malmö, and Enter then presses the default button.
void TypingAMemberIn() {
    MemoryTerminal terminal({80, 25});
    terminal.PushText("Mari Tamm");
    terminal.PushKey(kbTab);
    terminal.PushText("05/17/1990");
    terminal.PushKey(kbTab);
    terminal.PushKey(kbDown);
    terminal.PushKey(kbDown);
    terminal.PushKey(kbEnter);  // OK, the default button

    std::string message;
    // Takes the place of the message box: the text is kept for the check and cmOK is the answer,
    // so the script needs no further key to close a box.
    SetMessageBoxHandler([&](std::string_view text, std::uint16_t) {
        message = text;
        return cmOK;
    });
    MemberRecord record;
    std::string screen;
    const bool entered = RunScripted(terminal, record, screen);
    // The handler refers to the local `message`, so it has to be removed before this function
    // returns and the next test runs.
    SetMessageBoxHandler({});

    Check(entered, "OK ends the form with the values");
    Check(ToUtf8(record.Name) == "Tamm, Mari", "the name line writes the name last name first");
    Check(ToUtf8(record.Born) == "05/17/1990", "the date is kept as typed");
    Check(record.City == 2, "the third city is chosen");
    Check(message == "Tamm, Mari, born 05/17/1990, lives in Malmö.",
          "the message box shows the values in UTF-8");
}

void TheScreenShowsTheForm() {
    MemoryTerminal terminal({80, 25});
    terminal.PushText("Mari Tamm");
    terminal.PushKey(kbTab);
    terminal.PushKey(kbTab);
    terminal.PushKey(kbDown);

    MemberRecord record;
    std::string screen;
    Check(!RunScripted(terminal, record, screen), "a form the script leaves open is not entered");
    Check(screen.find("New member") != std::string::npos, "the dialog's title is shown");
    Check(screen.find("Mari Tamm") != std::string::npos, "the name is shown as typed");
    for (const char* city : {"Århus", "Genève", "Malmö", "Málaga", "Tallinn", "Zürich"})
        Check(screen.find(city) != std::string::npos, "every city is shown as itself");
    Check(screen.find("Łódź") != std::string::npos, "a letter of any script is shown as itself");
    Check(screen.find("F1 Help") != std::string::npos, "the status line offers help");
}

void F1ShowsHelpOnTheFocusedControl() {
    MemoryTerminal terminal({80, 25});
    terminal.PushKey(kbTab);
    terminal.PushKey(kbTab);  // the city list
    // The keys run out while help is open, so the captured screen shows the topic. The form's
    // answer is of no interest here and is dropped.
    terminal.PushKey(kbF1);

    MemberRecord record;
    std::string screen;
    RunScripted(terminal, record, screen);
    Check(screen.find("Choose the city where the member lives") != std::string::npos,
          "F1 on the city list opens its help topic");
}

}  // namespace

int main() {
    TypingAMemberIn();
    TheScreenShowsTheForm();
    F1ShowsHelpOnTheFocusedControl();
    if (failures != 0) return 1;
    std::printf("All checks hold.\n");
    return 0;
}
