/*
 * Runs the application's root view between a terminal and the view tree. Drawing goes into an
 * owned screen buffer, and FlushScreen passes that to the terminal when it or the cursor has
 * changed. GetEvent makes the standard views on first use, serves queued events before terminal
 * input, and flushes just before it waits. Resizes are handled inside that loop, so the caller
 * goes on waiting for its next event. The globals for the program, desktop, status line and menu
 * bar are set as each is made, and cleared by the program that Application still names.
 */
#include "framework/views/t_program.h"

#include <algorithm>
#include <array>
#include <string>

#include "framework/terminal/keys.h"
#include "framework/views/t_desktop.h"
#include "framework/views/t_menu_bar.h"
// Inherent: the program makes its standard views, the status line among them.
#include "framework/views/t_status_line.h"

TProgram* Application = nullptr;
TDeskTop* DeskTop = nullptr;
TStatusLine* StatusLine = nullptr;
TMenuBar* MenuBar = nullptr;
int AppPalette = apColor;

namespace {

// clang-format off
constexpr std::array<std::uint8_t, AppPaletteSize> kColor = {
    0x71,                                            // desktop
    0x70, 0x74, 0x20, 0x24, 0x78,                    // status line
    0x70,                                            // menu bar
    0x17, 0x1F, 0x1A, 0x31, 0x31, 0x1E, 0x71, 0x1F,  // blue window
    0x37, 0x3F, 0x3A, 0x13, 0x13, 0x3E, 0x21, 0x3F,  // cyan window
    0x70, 0x7F, 0x7A, 0x13, 0x13, 0x70, 0x7F, 0x7E,  // gray window
    // dialog: frame passive, active, icon; scroll bar page, icons; static text;
    0x70, 0x7F, 0x7A, 0x13, 0x13, 0x70,
    // label normal, highlighted, shortcut; button normal, default, focused, disabled,
    // shortcut, shadow;
    0x70, 0x7F, 0x7E, 0x20, 0x2B, 0x2F, 0x78, 0x2E, 0x70,
    // cluster normal, selected, shortcut; input line normal, selected, arrows;
    0x30, 0x3F, 0x3E, 0x1F, 0x2F, 0x1A,
    // list normal, focused, selected, divider; cluster disabled; reserved
    0x30, 0x2F, 0x3E, 0x31, 0x38, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70,
};

// Entries stand in the order labelled in kColor; a position added or moved in one table must
// change in all three.
constexpr std::array<std::uint8_t, AppPaletteSize> kBlackWhite = {
    0x70,
    0x70, 0x7F, 0x07, 0x0F, 0x78,
    0x70,
    0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x70, 0x0F,
    0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x70, 0x0F,
    0x70, 0x7F, 0x7F, 0x70, 0x07, 0x70, 0x07, 0x7F,
    0x70, 0x7F, 0x7F, 0x70, 0x07, 0x70,
    0x70, 0x7F, 0x7F, 0x07, 0x0F, 0x0F, 0x78, 0x0F, 0x70,
    0x07, 0x0F, 0x0F, 0x07, 0x70, 0x07,
    0x07, 0x70, 0x0F, 0x07, 0x78, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70,
};

constexpr std::array<std::uint8_t, AppPaletteSize> kMonochrome = {
    0x07,
    0x70, 0x7F, 0x07, 0x0F, 0x70,
    0x70,
    0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x70, 0x0F,
    0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x70, 0x0F,
    0x07, 0x0F, 0x0F, 0x70, 0x70, 0x07, 0x70, 0x0F,
    0x07, 0x0F, 0x0F, 0x07, 0x70, 0x07,
    0x07, 0x0F, 0x0F, 0x70, 0x7F, 0x7F, 0x07, 0x7F, 0x07,
    0x07, 0x70, 0x0F, 0x70, 0x07, 0x0F,
    0x07, 0x70, 0x0F, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07,
};
// clang-format on

TPalette MakePalette(const std::array<std::uint8_t, AppPaletteSize>& attrs) {
    std::string entries;
    for (std::uint8_t a : attrs) entries.push_back(static_cast<char>(a));
    return TPalette(entries);
}

bool SameCursor(const TCursorState& a, const TCursorState& b) {
    return a.Where == b.Where && a.Visible == b.Visible && a.Insert == b.Insert;
}

TPoint NonNegative(TPoint p) {
    return {std::max(p.x, 0), std::max(p.y, 0)};
}

}  // namespace

// The palettes are built on the first call and live until the process ends, so GetPalette can hand
// out their address. An unknown mode gets colour.
const TPalette& AppPaletteFor(int mode) {
    static const TPalette color = MakePalette(kColor);
    static const TPalette blackWhite = MakePalette(kBlackWhite);
    static const TPalette monochrome = MakePalette(kMonochrome);
    switch (mode) {
        case apBlackWhite:
            return blackWhite;
        case apMonochrome:
            return monochrome;
        default:
            return color;
    }
}

// All rows but the first and last: an 80 by 25 screen gives (0, 1, 80, 24). With one row, top and
// bottom are both 1, so the desktop is empty rather than inverted.
TRect TProgram::DeskTopBounds(TPoint size) {
    size = NonNegative(size);
    const int top = std::min(1, size.y);
    return TRect(0, top, size.x, std::max(top, size.y - 1));
}

// The last row, 24 to 25 on a 25-row screen. With a single row it shares row 0 with the menu bar;
// with none it is empty.
TRect TProgram::StatusLineBounds(TPoint size) {
    size = NonNegative(size);
    return TRect(0, std::max(size.y - 1, 0), size.x, size.y);
}

TRect TProgram::MenuBarBounds(TPoint size) {
    size = NonNegative(size);
    return TRect(0, 0, size.x, std::min(1, size.y));
}

TProgram::TProgram(Terminal& terminal)
    : TGroup(TRect({0, 0}, NonNegative(terminal.Size()))), terminal_(terminal) {
    State = sfVisible | sfSelected | sfFocused | sfModal | sfExposed;
    Options = 0;
    screen_.Resize(Size);
    Application = this;
    const int mode = terminal.ColorMode();
    AppPalette = mode >= apColor && mode <= apMonochrome ? mode : apColor;
}

TProgram::~TProgram() {
    // The views go while the program is still whole; after this, nothing draws.
    DestroySubviews();
    // A program constructed later has replaced Application, and then the globals are no longer
    // this one's to clear.
    if (Application == this) {
        Application = nullptr;
        DeskTop = nullptr;
        StatusLine = nullptr;
        MenuBar = nullptr;
    }
}

void TProgram::InitViews() {
    if (viewsMade_) return;
    // Set before the views are made, so that a nested call returns at once instead of inserting
    // them twice.
    viewsMade_ = true;
    InitDeskTop();
    InitStatusLine();
    InitMenuBar();
    DrawView();
}

void TProgram::InitDeskTop() {
    DeskTop = Insert(std::make_unique<TDeskTop>(DeskTopBounds(Size)));
}

void TProgram::InitStatusLine() {
    StatusLine = Insert(std::make_unique<TStatusLine>(
        StatusLineBounds(Size),
        NewStatusDef(0, 0xFFFF, NewStatusKey("~Alt-X~ Exit", kbAltX, cmQuit))));
}

void TProgram::InitMenuBar() {
    MenuBar = Insert(std::make_unique<TMenuBar>(MenuBarBounds(Size)));
}

const TPalette* TProgram::GetPalette() const {
    return &AppPaletteFor(AppPalette);
}

// Leaves a default event once input has ended; otherwise the status line may already have changed
// the event by the time the caller sees it.
void TProgram::GetEvent(TEvent& event) {
    InitViews();
    event = TEvent{};
    if (!pending_.empty()) {
        event = pending_.front();
        pending_.pop_front();
    } else {
        for (;;) {
            if (inputEnded_) return;
            if (!terminal_.ReadEvent(event, false)) {
                // Reached when no input is waiting. Idle comes before the flush so that a status
                // line it updates is on the screen during the blocking read that follows.
                Idle();
                FlushScreen();
                if (!terminal_.ReadEvent(event, true)) {
                    inputEnded_ = true;
                    event = TEvent{};
                    return;
                }
            }
            if (event.What == evCommand && event.Message.Command == cmScreenChanged) {
                ScreenChanged();
                continue;
            }
            break;
        }
    }
    if (StatusLine == nullptr) return;
    if (event.What == evKeyDown) {
        // Keys pass through the status line before any other view is offered them.
        StatusLine->HandleEvent(event);
    } else if (event.What == evMouseDown) {
        TView* front = nullptr;
        // Searched from the last subview, the frontmost, so a view covering the status line keeps
        // the click.
        for (auto it = Subviews().rbegin(); it != Subviews().rend(); ++it) {
            if ((*it)->ContainsMouse(event)) {
                front = *it;
                break;
            }
        }
        if (front == StatusLine) StatusLine->HandleEvent(event);
    }
}

void TProgram::PutEvent(TEvent& event) {
    pending_.push_back(event);
}

// Finding out means reading, so the event read is kept in the queue and GetEvent returns it later;
// nothing is lost.
bool TProgram::EventPending() {
    if (!pending_.empty()) return true;
    if (inputEnded_) return false;
    TEvent event;
    if (!terminal_.ReadEvent(event, false)) return false;
    pending_.push_back(event);
    return true;
}

void TProgram::HandleEvent(TEvent& event) {
    if (event.What == evKeyDown) {
        // Alt+1 to Alt+9 bring the window of that number forward.
        const char c = GetAltChar(event.KeyDown.KeyCode);
        if (c >= '1' && c <= '9' && DeskTop != nullptr) {
            // The digit becomes the window number: '3' - '0' is 3. The command is turned into a
            // broadcast, and if the desktop leaves it uncleared, the key goes on to the subviews
            // as usual.
            TEvent select = TEvent::Command(cmSelectWindowNum, nullptr, c - '0');
            select.What = evBroadcast;
            DeskTop->HandleEvent(select);
            if (select.What == evNothing) {
                ClearEvent(event);
                return;
            }
        }
    }
    TGroup::HandleEvent(event);
    // Tested after the group has run, so a subview can consume cmQuit and keep the program open.
    if (event.What == evCommand && event.Message.Command == cmQuit) {
        EndModal(cmQuit);
        ClearEvent(event);
    }
}

void TProgram::ChangeBounds(const TRect& bounds) {
    // Taken before SetBounds replaces Size: going from 80 by 25 to 100 by 30 gives (20, 5), which
    // CalcBounds needs for the other views.
    const TPoint delta = (bounds.b - bounds.a) - Size;
    SetBounds(bounds);
    {
        // The inner block releases the lock before DrawView, which then draws the finished layout.
        const TDrawingLock lock(this);
        ForEach([&](TView* v) {
            // The standard views are placed from the extent, so that shrinking to nothing and
            // growing again puts them back exactly.
            TRect r;
            if (v == static_cast<TView*>(DeskTop)) {
                r = DeskTopBounds(Size);
            } else if (v == static_cast<TView*>(StatusLine)) {
                r = StatusLineBounds(Size);
            } else if (v == static_cast<TView*>(MenuBar)) {
                r = MenuBarBounds(Size);
            } else {
                v->CalcBounds(r, delta);
            }
            if (r != v->GetBounds()) v->ChangeBounds(r);
        });
    }
    DrawView();
}

void TProgram::Idle() {
    if (StatusLine != nullptr) StatusLine->Update();
}

void TProgram::Run() {
    InitViews();
    Execute();
}

void TProgram::ScreenChanged() {
    const TPoint size = NonNegative(terminal_.Size());
    // The buffer takes its new size first, because ChangeBounds ends by redrawing into it.
    screen_.Resize(size);
    dirty_ = true;
    ChangeBounds(TRect({0, 0}, size));
}

ViewHost* TProgram::Host() const {
    // The root of the views: the host's state is the program's, whatever the view's constness.
    return const_cast<TProgram*>(this);
}

TScreenBuffer& TProgram::ScreenForWriting() {
    // Later writes through the reference go unnoticed, so asking for the buffer counts as a
    // change. A reference kept across a flush would miss the next one.
    dirty_ = true;
    return screen_;
}

// Follows Current down to the innermost view. If there is none, or it lacks the focus, the default
// cursor state is returned.
TCursorState TProgram::CursorState() const {
    TCursorState cursor;
    const TView* v = this;
    for (;;) {
        const auto* g = dynamic_cast<const TGroup*>(v);
        if (g == nullptr || g->Current == nullptr) break;
        v = g->Current;
    }
    if (v == this || !v->GetState(sfFocused)) return cursor;
    // The cursor goes to the focused view's place even while hidden (a list keeps it on its
    // focused item); it shows only where that cell can be seen.
    cursor.Where = v->MakeGlobal(v->Cursor);
    cursor.Insert = v->GetState(sfCursorIns);
    cursor.Visible =
        v->GetState(sfCursorVis) && v->GetExtent().Contains(v->Cursor) && v->ShowsAt(v->Cursor);
    return cursor;
}

void TProgram::FlushScreen() {
    const TCursorState cursor = CursorState();
    // The first flush always goes through; afterwards a cursor move alone is enough to cause one.
    if (!dirty_ && shownOnce_ && SameCursor(cursor, shownCursor_)) return;
    terminal_.Flush(screen_, cursor);
    dirty_ = false;
    shownOnce_ = true;
    shownCursor_ = cursor;
}
