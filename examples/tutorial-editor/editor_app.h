// SPDX-License-Identifier: MIT
// The tutorial's editor (docs/tutorial-editor.md): a program that edits text files, with a
// menu bar, the file dialog, editor windows, a clock and a word count made on a worker thread.
#pragma once

#include <kalviron/framework/editor/t_edit_window.h>
#include <kalviron/framework/terminal/terminal.h>
#include <kalviron/framework/views/t_application.h>

#include <cstdint>
#include <string>

#include "clock_view.h"
#include "count_view.h"
#include "word_counter.h"

// The program's own command (the framework's stay below 100).
constexpr std::uint16_t cmCount = 1000;  // counts the front window's lines and words

class TEditorApp : public kalviron::TApplication {
  public:
    explicit TEditorApp(kalviron::Terminal& terminal, TClockView::TimeSource now = SystemTime);

    void InitMenuBar() override;
    void InitStatusLine() override;
    void HandleEvent(kalviron::TEvent& event) override;
    // Every modal loop's events come through here, whatever dialog is open.
    void GetEvent(kalviron::TEvent& event) override;

    // Opens `path` in a new window on the desktop and counts its words; false (after a
    // message) when it cannot be read.
    bool OpenFile(const std::string& path);

    TClockView* Clock = nullptr;  // subviews of the program, owned as the others
    TCountView* CountView = nullptr;

  private:
    void AskAndOpen();
    void CountFront();
    kalviron::TEditWindow* FrontWindow() const;

    WordCounter counter_;  // a member: stopped before the program goes
};
