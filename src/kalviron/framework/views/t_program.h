// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "kalviron/framework/terminal/t_screen_buffer.h"
#include "kalviron/framework/terminal/terminal.h"
#include "kalviron/framework/views/t_group.h"
#include "kalviron/framework/views/t_view_handle.h"
#include "kalviron/framework/views/view_host.h"

namespace kalviron {

class TDeskTop;
class TMenuBar;
class TProgram;
class TStatusLine;

// The program object and the views it made, for every view to reach. Set by TProgram (the
// program on construction, the others by the Init* functions) and cleared when it is destroyed.
// The three views are handles (t_view_handle.h): DeskTop->... before InitViews() made the
// desktop, or after the program is gone, stops with a message naming InitViews().
extern TProgram* Application;
extern TViewHandle<TDeskTop> DeskTop;
extern TViewHandle<TStatusLine> StatusLine;
extern TViewHandle<TMenuBar> MenuBar;
// Which application palette is in use: apColor, apBlackWhite or apMonochrome, from the
// terminal's ColorMode().
extern int AppPalette;

inline constexpr int apColor = 0;
inline constexpr int apBlackWhite = 1;
inline constexpr int apMonochrome = 2;

// The application palettes, one per AppPalette value, of AppPaletteSize attributes each:
//   1 desktop; 2..6 status line (normal, hot key, selected, selected hot key, disabled);
//   7 menu bar; 8..15 blue windows, 16..23 cyan windows, 24..31 gray windows (frame passive,
//   frame active, frame icon, scroll bar page, scroll bar icons, text, selected text, reserved);
//   32..63 the dialog's entries 1..32.
// An application that needs more colours (the help window's, from 64 on) starts from these.
inline constexpr std::size_t AppPaletteSize = 63;
const TPalette& AppPaletteFor(int mode);

// The program: the root group, covering the whole screen, with the desktop, the status line
// and the menu bar as subviews. It owns the screen buffer the views draw into and is the one
// source of events of every modal loop.
//
// Two-phase start: the constructor sets up the screen and the globals but makes no views,
// because a base-class constructor cannot reach a derived class's overrides. The constructor of
// the MOST DERIVED class calls InitViews(), which calls the virtual InitDeskTop(),
// InitStatusLine() and InitMenuBar() in that order (each makes its view, inserts it and sets its
// global), and then draws everything:
//
//   class TMyApp : public TApplication {
//   public:
//       explicit TMyApp(Terminal& t) : TApplication(t) { InitViews(); /* then its own views */ }
//       void InitStatusLine() override;
//   };
//
// Intermediate base classes (an application base of a library) never call InitViews(), so the
// class below them can. A second call does nothing. Code that just uses a TApplication as it
// is calls InitViews() itself after constructing it. GetEvent makes the views too, should
// nobody have done it before the first event.
class TProgram : public TGroup, public ViewHost {
  public:
    explicit TProgram(Terminal& terminal);
    ~TProgram() override;

    void InitViews();
    virtual void InitDeskTop();     // a TDeskTop between the top and the bottom rows
    virtual void InitStatusLine();  // a TStatusLine on the bottom row: "~Alt-X~ Exit"
    virtual void InitMenuBar();     // an empty TMenuBar on the top row

    // 1. an event queued by PutEvent; 2. else one the terminal has pending; 3. else the screen
    // is shown and the program waits for input. A key, and a mouse-down on the status line, go
    // to the status line first (a status key arrives as its command), except while a view
    // follows the mouse (TMouseTracking). A size change of the terminal lays the views out again
    // and is not returned. While the terminal is below the minimum size, nothing is returned
    // (see SetMinimumSize). When input has ended, the event is evNothing and EventsEnded() is
    // true: every modal loop running then ends with cmCancel. Before any of that, the timers
    // that are due fire (TView::SetTimer), and the event is evNothing then, so that a modal
    // loop sees what their handlers did (an EndModal, say). The program sleeps until input
    // comes, the next timer is due or an event is posted, and wakes for nothing else.
    void GetEvent(TEvent& event) override;
    void PutEvent(TEvent& event) override;  // queued for a coming GetEvent, in order
    // Queues `event` for a coming GetEvent, as PutEvent does, from any thread, and wakes the
    // program's loop at once. The event is copied; what its InfoPtr points to must stay valid
    // until it is handled (a number in InfoLong needs no such care). The running program takes
    // it; posted while no program runs, it waits for the next; what a program did not take
    // when it is destroyed is dropped. A progress display fed from a worker thread:
    //
    //     constexpr std::uint16_t cmProgress = 1000;  // InfoLong: per cent done
    //
    //     class TProgressView : public TView {
    //       public:
    //         explicit TProgressView(const TRect& r) : TView(r) { EventMask |= evBroadcast; }
    //         void Draw() override {
    //             const auto color = static_cast<std::uint8_t>(GetColor(1));
    //             const int filled = Size.x * percent_ / 100;
    //             TDrawBuffer b;
    //             b.MoveChar(0, '\xDB', color, filled);              // full block
    //             b.MoveChar(filled, '\xB0', color, Size.x - filled);  // light shade
    //             WriteLine(0, 0, Size.x, 1, b);
    //         }
    //         void HandleEvent(TEvent& event) override {
    //             TView::HandleEvent(event);
    //             if (event.What == evBroadcast && event.Message.Command == cmProgress) {
    //                 percent_ = event.Message.InfoLong;
    //                 DrawView();
    //                 ClearEvent(event);
    //             }
    //         }
    //       private:
    //         int percent_ = 0;
    //     };
    //
    //     // The worker, on a thread of its own; the view is in the program's window. The thread
    //     // is a member of the program (a local would join, and hold the loop, at its scope's
    //     // end), so that the program's end asks it to stop and waits for it.
    //     worker_ = std::jthread([](const std::stop_token& stop) {
    //         for (int done = 1; done <= 100 && !stop.stop_requested(); ++done) {
    //             DoOneStep();
    //             TEvent progress = TEvent::Broadcast(cmProgress);
    //             progress.Message.InfoLong = done;
    //             TProgram::PostEvent(progress);
    //         }
    //     });
    //
    // The event is handled on the program's thread, by the modal loop running then; a broadcast
    // so reaches the views of that loop's modal view.
    static void PostEvent(const TEvent& event);
    void PutEventFirst(const TEvent& event) override;
    // cmQuit ends the program's own loop. A key no view took that arranges windows becomes its
    // command, while that is enabled: F5 cmZoom, Ctrl+F5 cmResize, F6 cmNext, Shift+F6 cmPrev,
    // Alt+F3 cmClose.
    void HandleEvent(TEvent& event) override;
    const TPalette* GetPalette() const override;  // AppPaletteFor(AppPalette)
    void ChangeBounds(const TRect& bounds) override;
    // Called each time before the program waits for input: the status line follows the help
    // context, and a change of the enabled commands is broadcast.
    virtual void Idle();

    // Runs the program's own modal loop (until cmQuit, or the end of input).
    void Run();

    // The view if its Valid(cmValid) accepts it, else nullptr (the view is destroyed).
    template <class T>
    std::unique_ptr<T> ValidView(std::unique_ptr<T> view) {
        if (view != nullptr && !view->Valid(cmValid)) view.reset();
        return view;
    }

    // The host of every view in it.
    ViewHost* Host() const override;
    bool EventPending() override;  // an event can be had without waiting
    // The terminal said its input has ended (or a key ended the program, see SetMinimumSize),
    // and every loop running then is to end. After the end of input, a modal loop that starts
    // afterwards asks the terminal again (a test may have scripted more).
    bool EventsEnded() const override {
        return ended_ || (inputEnded_ && (pending_.empty() || TooSmall()));
    }
    void RetryInput() override { inputEnded_ = false; }
    void Beep() override { terminal_.Beep(); }

    // Below `size` (columns, rows) the terminal shows, centred, only a notice that the program
    // needs at least that size, and events wait until the terminal is large enough again; the
    // keys in `endKeys` alone are taken meanwhile, and one ends the program (every modal loop
    // ends, as at the end of input). The views are laid out for at least `size` all along, so
    // the screen comes back as it was. {0, 0} (the default) shows every size.
    void SetMinimumSize(TPoint size, std::vector<std::uint16_t> endKeys);
    bool TooSmall() const;

    // The screen the views draw into; writing through this marks it for the next Flush.
    TScreenBuffer& ScreenForWriting() override;
    const TScreenBuffer& Screen() const { return screen_; }
    Terminal& GetTerminal() { return terminal_; }
    // Shows the screen on the terminal now, if anything changed since it last was.
    void FlushScreen();
    // Where the terminal cursor belongs: at the focused view's cursor; visible when that view
    // shows its cursor and the cell is not covered.
    TCursorState CursorState() const;

    // The places of the standard views on a screen of `size` (never negative, however small).
    static TRect DeskTopBounds(TPoint size);
    static TRect StatusLineBounds(TPoint size);
    static TRect MenuBarBounds(TPoint size);

  private:
    void HandleWindowKey(TEvent& event);
    void BroadcastCommandSetChange();
    bool NextEvent(TEvent& event);
    // In t_program_wait.cpp: the timers, the posted events and the one wait of the loop.
    void AttachToLoop();
    void DetachFromLoop();
    void TakePosted();
    bool FireDueTimers();
    bool WaitForEvent(TEvent& event);
    void WaitWhileTooSmall();
    void ShowSizeNotice();
    void ScreenChanged();
    TPoint LayoutSize() const;

    Terminal& terminal_;
    TScreenBuffer screen_;
    std::deque<TEvent> pending_;
    TPoint terminalSize_;  // as last taken (the terminal reports a change as an event)
    TPoint minimumSize_;
    std::vector<std::uint16_t> endKeys_;
    bool viewsMade_ = false;
    bool inputEnded_ = false;
    bool ended_ = false;
    bool noticeShown_ = false;
    bool dirty_ = true;
    bool shownOnce_ = false;
    TCursorState shownCursor_;
};

}  // namespace kalviron
