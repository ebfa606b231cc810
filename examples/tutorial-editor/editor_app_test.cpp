// SPDX-License-Identifier: MIT
// tutorial-editor-test: the tutorial's editor on a memory terminal, driven by scripted keys, with
// no terminal at all (docs/tutorial-editor.md). Exit code 0 when every check holds.

#include "editor_app.h"

#include <kalviron/framework/controls/message_box.h>
#include <kalviron/framework/terminal/commands.h>
#include <kalviron/framework/terminal/keys.h>
#include <kalviron/framework/terminal/memory_terminal.h>
#include <kalviron/framework/views/t_view.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "word_counter.h"

// The names this file takes from the libraries, which keep them in namespace kalviron.
using kalviron::cmNo;
using kalviron::cmSave;
using kalviron::kbAltX;
using kalviron::kbEnter;
using kalviron::kbF2;
using kalviron::kbF3;
using kalviron::MemoryTerminal;
using kalviron::SetMessageBoxHandler;

namespace {

namespace fs = std::filesystem;

int failures = 0;

void Check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "FAILED: %s\n", what);
        ++failures;
    }
}

bool Shows(const std::string& screen, std::string_view text) {
    return screen.find(text) != std::string::npos;
}

void WriteFile(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// 10:00:00, and as many seconds later as the memory terminal's clock has moved on since `terminal`
// was made: the clock shows the terminal's time, not the machine's.
TClockView::TimeSource TerminalTime(const MemoryTerminal& terminal) {
    return [&terminal, start = terminal.Now()] {
        const auto passed =
            std::chrono::duration_cast<std::chrono::seconds>(terminal.Now() - start);
        return static_cast<std::time_t>(10 * 60 * 60 + passed.count());
    };
}

// Runs `app` with its keys already pushed; `screen` gets what was shown when they ran out,
// inside whatever loop was running (the memory terminal then ends every loop).
void RunScripted(MemoryTerminal& terminal, TEditorApp& app, std::string& screen) {
    terminal.SetExhaustionHandler([&] {
        if (screen.empty()) screen = terminal.Utf8Screen();
    });
    app.Run();
}

// The script waits, for real, until the count view shows a finished count.
void AwaitCount(MemoryTerminal& terminal, const TEditorApp& app) {
    terminal.PushAwaitWake({}, [&app] { return !app.CountView->Shown().Done(); });
}

void CountsAsWhole(std::string_view text, std::size_t lines, std::size_t words) {
    // Split at every place, as the worker's pieces may split it.
    for (std::size_t at = 0; at <= text.size(); ++at) {
        TextCount count;
        CountPiece(text.substr(0, at), count);
        CountPiece(text.substr(at), count);
        if (count.Lines != lines || count.Words != words) {
            std::fprintf(stderr, "FAILED: \"%.*s\" split at %zu: %zu lines, %zu words\n",
                         static_cast<int>(text.size()), text.data(), at, count.Lines, count.Words);
            ++failures;
            return;
        }
    }
}

void CountingInPieces() {
    struct Case {
        std::string_view Text;
        std::size_t Lines;
        std::size_t Words;
    };
    const Case cases[] = {
        {"", 0, 0},
        {"one", 1, 1},
        {"one two\n", 1, 2},
        {"a\n\nb", 3, 2},                // an empty line counts
        {"\n", 1, 0},                    // so does an empty file's one line end
        {"  lead\tand  trail  ", 1, 3},  // runs of blanks are one gap
        {"CR\r\nLF\r\n", 2, 2},          // a CR LF is one line end
        {"Pärnu 日本\n", 1, 2},          // words of any script, whatever their bytes
    };
    for (const Case& c : cases) CountsAsWhole(c.Text, c.Lines, c.Words);
}

// A file opened from the menu's file dialog is shown in a window and counted, in many pieces.
void OpeningAFile(const fs::path& folder) {
    std::string text;
    for (int i = 0; i < 5000; ++i) text += "Tallinn and Tartu\nare towns\n";
    WriteFile(folder / "notes.txt", text);
    MemoryTerminal terminal({80, 25});
    TEditorApp app(terminal, TerminalTime(terminal));
    terminal.PushKey(kbF3);  // File, Open...
    terminal.PushText("notes.txt");
    terminal.PushKey(kbEnter);
    AwaitCount(terminal, app);

    std::string screen;
    RunScripted(terminal, app, screen);
    Check(Shows(screen, "notes.txt"), "the window is titled by the file's name");
    Check(Shows(screen, "Tallinn and Tartu"), "the window shows the file");
    Check(text.size() > 2 * WordCounter::kPieceSize, "the file is counted in several pieces");
    Check(Shows(screen, "10000 lines, 25000 words"), "the count of the file is shown");
    Check(kalviron::TView::CommandEnabled(cmSave), "Save is enabled with a window");
}

// Two files opened one after the other: the second count replaces the first, whose late news
// shows nothing of it.
void ANewCountReplacesTheOld(const fs::path& folder) {
    WriteFile(folder / "long.txt", std::string(300000, 'w') + " w\n");
    WriteFile(folder / "short.txt", "one\n");
    MemoryTerminal terminal({80, 25});
    TEditorApp app(terminal, TerminalTime(terminal));
    app.OpenFile("long.txt");
    app.OpenFile("short.txt");
    AwaitCount(terminal, app);

    std::string screen;
    RunScripted(terminal, app, screen);
    Check(Shows(screen, "1 line, 1 word"), "the count of the file opened last is shown");
}

// A count that ends while a dialog is open still reaches the count view.
void ACountEndsUnderADialog(const fs::path& folder) {
    WriteFile(folder / "notes.txt", "one two three\n");
    MemoryTerminal terminal({80, 25});
    TEditorApp app(terminal, TerminalTime(terminal));
    app.OpenFile("notes.txt");
    terminal.PushKey(kbF3);  // the file dialog stays open till the end
    AwaitCount(terminal, app);

    std::string screen;
    RunScripted(terminal, app, screen);
    Check(Shows(screen, "Open a File"), "the file dialog is open");
    Check(Shows(screen, "1 line, 3 words"), "the count is shown under the dialog");
}

// The clock shows the time when the program starts and once a second, and wakes it for nothing
// else.
void TheClockTicks() {
    MemoryTerminal terminal({80, 25});
    TEditorApp app(terminal, TerminalTime(terminal));
    terminal.PushIdle(std::chrono::milliseconds(3500));

    std::string screen;
    RunScripted(terminal, app, screen);
    Check(terminal.Utf8Row(0).find("10:00:03") == 80 - TClockView::kWidth + 1,
          "three seconds later the clock shows 10:00:03 at the right of the top row");
    Check(terminal.WakeUps() == 3, "the program woke once a second, no more");
    Check(!kalviron::TView::CommandEnabled(cmSave), "Save is disabled without a window");
}

// F2 saves what was typed; Alt+X with a change not saved asks, and No leaves the file as it was.
void SavingAndLeaving(const fs::path& folder) {
    WriteFile(folder / "notes.txt", "old\n");
    MemoryTerminal terminal({80, 25});
    TEditorApp app(terminal, TerminalTime(terminal));
    app.OpenFile("notes.txt");
    terminal.PushText("new ");
    terminal.PushKey(kbF2);
    terminal.PushText("lost ");
    terminal.PushKey(kbAltX);

    std::string asked;
    SetMessageBoxHandler([&](std::string_view text, std::uint16_t) {
        asked = text;
        return cmNo;
    });
    std::string screen;
    RunScripted(terminal, app, screen);
    SetMessageBoxHandler({});
    Check(ReadFile(folder / "notes.txt") == "new old\n", "F2 saved the text as it was then");
    Check(asked == "Save changes to notes.txt?", "Alt+X asks before a change is lost");
    Check(terminal.PendingEvents() == 0 && screen.empty(), "No ends the program");
}

}  // namespace

int main() {
    // The clock shows its times in UTC, wherever the test runs.
    setenv("TZ", "UTC", 1);
    tzset();
    char name[] = "/tmp/tutorial-editor-XXXXXX";
    if (mkdtemp(name) == nullptr) return 1;
    const fs::path folder = name;
    fs::current_path(folder);  // where the file dialog starts

    CountingInPieces();
    OpeningAFile(folder);
    ANewCountReplacesTheOld(folder);
    ACountEndsUnderADialog(folder);
    TheClockTicks();
    SavingAndLeaving(folder);

    fs::current_path("/");
    fs::remove_all(folder);
    if (failures != 0) return 1;
    std::printf("All checks hold.\n");
    return 0;
}
