// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "kalviron/framework/streams/t_streamable.h"
#include "kalviron/framework/terminal/commands.h"
#include "kalviron/framework/terminal/event.h"
#include "kalviron/framework/views/t_command_set.h"
#include "kalviron/framework/views/t_draw_buffer.h"
#include "kalviron/framework/views/t_palette.h"
#include "kalviron/framework/views/t_rect.h"
#include "kalviron/framework/views/t_timer_queue.h"
#include "kalviron/framework/views/view_flags.h"

namespace kalviron {

class TGroup;
class TStream;
struct TStreamRec;
class ViewHost;

// The base of everything on the screen: a rectangle of the owner that draws itself and handles
// events. Every field starts zeroed except those the constructor sets.
class TView : public TStreamable {
  public:
    explicit TView(const TRect& bounds);
    explicit TView(TStream& s);  // Load
    ~TView() override;

    // --- drawing ---
    virtual void Draw();  // fills the view with blanks in colour index 1
    // Draws the view now if it is visible and its owner is drawn (exposed); resets the cursor.
    void DrawView();
    // Colour pair: low byte and high byte are colour indexes; each is mapped to an attribute.
    std::uint16_t GetColor(std::uint16_t colorPair);
    // Maps a colour index through this view's palette and its owners' up to an attribute.
    std::uint8_t MapColor(std::uint8_t index);
    // nullptr: no palette of its own (indexes pass straight to the owner).
    virtual const TPalette* GetPalette() const;
    // Writes clip to the view, to its owners and to every view in front of it.
    void WriteBuf(int x, int y, int w, int h, const TDrawBuffer& buf);   // w*h cells, row after row
    void WriteLine(int x, int y, int w, int h, const TDrawBuffer& buf);  // the same row h times
    void WriteChar(int x, int y, char c, std::uint8_t colorIndex, int count);
    void WriteStr(int x, int y, std::string_view text, std::uint8_t colorIndex);
    bool Exposed() const;  // any part of it can be seen
    // The cell `local` of this view is on the screen: inside it and its owners, and no visible
    // view in front covers it.
    bool ShowsAt(TPoint local) const;

    // --- cursor ---
    void SetCursor(int x, int y);
    void ShowCursor();
    void HideCursor();
    void NormalCursor();
    void BlockCursor();
    virtual void ResetCursor();  // places the terminal cursor for the focused view

    // --- events ---
    virtual void HandleEvent(TEvent& event);  // the base handles a mouse click by selecting
    void ClearEvent(TEvent& event);           // marks it handled (evNothing, InfoPtr = this)
    virtual void GetEvent(TEvent& event);     // through the owner up to the application
    virtual void PutEvent(TEvent& event);     // likewise; queued for the next GetEvent
    bool EventAvail();
    // Fetches events until one in `mask` arrives; false when it is a mouse-up (drag ended).
    // A key (or a paste) ends the tracking as a release where no view is (the press then counts
    // for nothing) and comes next from GetEvent: a release the terminal lost never holds the
    // keys.
    bool MouseEvent(TEvent& event, std::uint16_t mask);
    bool MouseInView(TPoint globalMouse) const;
    bool ContainsMouse(const TEvent& event) const;
    // True when no more events will come to this view: the program's input has ended, or the
    // view is not in a program at all. Every loop that fetches events stops then.
    bool InputEnded() const;
    // Sounds the terminal's bell: a key refused. Nothing outside a program.
    void Beep() const;

    // --- commands ---
    // One set of enabled commands for the whole program (all of them at its start): a menu
    // draws a disabled command's items disabled and neither they nor their keys send it. The
    // program broadcasts cmCommandSetChanged before it fetches the next event after a change.
    static bool CommandEnabled(std::uint16_t command);
    static void EnableCommands(const TCommandSet& commands);
    static void DisableCommands(const TCommandSet& commands);
    static void EnableCommand(std::uint16_t command);
    static void DisableCommand(std::uint16_t command);
    static TCommandSet GetCommands();
    static void SetCommands(const TCommandSet& commands);
    // Whether the set changed since the last call; the program asks, to broadcast the change.
    static bool TakeCommandSetChange();

    // --- timers ---
    // A timer of this view, due `timeoutMs` from now; with `periodMs` above zero it then repeats
    // every `periodMs` (below zero or zero: once). When it is due, the running program sends the
    // broadcast cmTimerExpired with the timer's id as its InfoPtr through all its views. The
    // view takes broadcasts from then on (SetTimer adds evBroadcast to its EventMask), and it
    // gets its own and others' timers alike:
    //
    //     if (event.What == evBroadcast && event.Message.Command == cmTimerExpired &&
    //         event.Message.InfoPtr == clock_) { ... }
    //
    // The view may be anywhere (not yet inserted, too); its timers are killed when it is
    // destroyed. Only the program's thread sets and kills timers: another thread posts events
    // (TProgram::PostEvent).
    TTimerId SetTimer(unsigned timeoutMs, int periodMs = -1);
    // Kills a timer this view set; one that is gone, or another view's, is ignored.
    void KillTimer(TTimerId id);

    // --- state ---
    bool GetState(std::uint16_t state) const { return (State & state) == state; }
    virtual void SetState(std::uint16_t state, bool enable);
    void Show();
    void Hide();
    void Select();  // makes it the current view of its owner, if selectable
    bool Focus();   // selects it and its owners; false when a valid check refuses
    virtual void EndModal(std::uint16_t command);
    virtual std::uint16_t Execute();  // a plain view returns cmCancel at once
    virtual bool Valid(std::uint16_t command);
    virtual std::uint16_t GetHelpCtx();  // hcDragging while dragged, else HelpCtx
    TView* TopView();                    // the innermost modal view that holds this one

    // --- geometry ---
    TRect GetBounds() const;
    TRect GetExtent() const;  // (0, 0, Size.x, Size.y)
    TRect GetClipRect() const;
    void SetBounds(const TRect& bounds);
    virtual void ChangeBounds(const TRect& bounds);
    virtual void CalcBounds(TRect& bounds, TPoint delta);  // after the owner grew by delta
    virtual void SizeLimits(TPoint& min, TPoint& max);
    void Locate(TRect& bounds);
    void MoveTo(int x, int y);
    void GrowTo(int x, int y);
    TPoint MakeGlobal(TPoint p) const;
    TPoint MakeLocal(TPoint p) const;
    // Moves or resizes the view with the mouse (or arrow keys) within `limits`, which follow
    // the owner's bottom-right corner should it resize meanwhile. From the keys, with both
    // dmDragMove and dmDragGrow, arrows move and Shift+arrows resize.
    void DragView(TEvent& event, std::uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize);

    // --- data ---
    virtual std::uint16_t DataSize();
    virtual void GetData(void* rec);
    virtual void SetData(const void* rec);
    void Awaken() override;

    // --- host ---
    // The program this view is shown in, reached through its owners; nullptr outside a program.
    virtual ViewHost* Host() const;

    // --- stream ---
    void Store(TStream& s) const override;

    TGroup* Owner = nullptr;
    TPoint Origin;
    TPoint Size;
    TPoint Cursor;
    std::uint8_t GrowMode = 0;
    std::uint8_t DragMode = dmLimitLoY;
    std::uint16_t HelpCtx = hcNoContext;
    std::uint16_t State = sfVisible;
    std::uint16_t Options = 0;
    std::uint16_t EventMask = evMouseDown | evKeyDown | evCommand;

  protected:
    void FitSize(TRect& bounds);  // within SizeLimits, the top-left corner kept
    // `bounds` moved by the grow mode after the owner grew by `delta` (its size now), unlimited.
    TRect Grown(TRect bounds, TPoint delta) const;

  private:
    // MouseEvent's loop; a key or paste that ends the tracking is left in `key` (else
    // evNothing), and the commands and broadcasts that came meanwhile are added to `held`.
    bool FollowMouse(TEvent& event, std::uint16_t mask, TEvent& key, std::vector<TEvent>& held);
    // Queues `held`, then `key` (unless evNothing), before every event queued.
    void GiveBack(const TEvent& key, const std::vector<TEvent>& held);
};

// Sends an event of kind `what` (evCommand or evBroadcast) with `command` and `infoPtr` straight
// to `receiver`'s HandleEvent. Returns the InfoPtr of the event when a view cleared it (the view
// that took it), else nullptr. A null receiver takes nothing. Neither pointer is owned.
void* Message(TView* receiver, std::uint16_t what, std::uint16_t command, void* infoPtr);

extern const TStreamRec RView;

}  // namespace kalviron
