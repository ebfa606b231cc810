// SPDX-License-Identifier: MIT
#include "kalviron/framework/views/t_program.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kalviron/framework/terminal/keys.h"
#include "kalviron/framework/views/t_deferred_drawing.h"
#include "kalviron/framework/views/t_desktop.h"
#include "kalviron/framework/views/t_menu_bar.h"
// Inherent: the program makes its standard views, the status line among them.
#include "kalviron/framework/views/t_status_line.h"

namespace kalviron {

TProgram* Application = nullptr;
constinit TViewHandle<TDeskTop> DeskTop("DeskTop", "InitDeskTop()");
constinit TViewHandle<TStatusLine> StatusLine("StatusLine", "InitStatusLine()");
constinit TViewHandle<TMenuBar> MenuBar("MenuBar", "InitMenuBar()");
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

// `text` in lines of at most `width` characters, broken at blanks (a longer word stays whole).
std::vector<std::string> WrapWords(std::string_view text, int width) {
    std::vector<std::string> lines;
    if (width <= 0) return lines;
    std::string line;
    while (!text.empty()) {
        const std::size_t blank = text.find(' ');
        const std::string_view word = text.substr(0, blank);
        text.remove_prefix(blank == std::string_view::npos ? text.size() : blank + 1);
        if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
            lines.push_back(std::move(line));
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += word;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

}  // namespace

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

TRect TProgram::DeskTopBounds(TPoint size) {
    size = NonNegative(size);
    const int top = std::min(1, size.y);
    return TRect(0, top, size.x, std::max(top, size.y - 1));
}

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
    terminalSize_ = Size;
    screen_.Resize(Size);
    Application = this;
    const int mode = terminal.ColorMode();
    AppPalette = mode >= apColor && mode <= apMonochrome ? mode : apColor;
    // A program starts with every command enabled, whatever one before it left.
    SetCommands(TCommandSet::All());
    TakeCommandSetChange();
    AttachToLoop();
}

TProgram::~TProgram() {
    // The views go while the program is still whole; after this, nothing draws.
    DestroySubviews();
    DetachFromLoop();
    if (Application == this) {
        Application = nullptr;
        DeskTop = nullptr;
        StatusLine = nullptr;
        MenuBar = nullptr;
    }
}

void TProgram::InitViews() {
    if (viewsMade_) return;
    viewsMade_ = true;
    // Each insert draws: the views are drawn once, when they are all there.
    const TDeferredDrawing drawOnce(this);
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

void TProgram::GetEvent(TEvent& event) {
    InitViews();
    BroadcastCommandSetChange();
    event = TEvent{};
    if (!NextEvent(event)) {
        event = TEvent{};
        return;
    }
    if (StatusLine == nullptr || TracksMouse()) return;
    if (event.What == evKeyDown) {
        StatusLine->HandleEvent(event);
    } else if (event.What == evMouseDown) {
        TView* front = nullptr;
        for (auto it = Subviews().rbegin(); it != Subviews().rend(); ++it) {
            if ((*it)->ContainsMouse(event)) {
                front = *it;
                break;
            }
        }
        if (front != nullptr && front == StatusLine) front->HandleEvent(event);
    }
}

// False (and EventsEnded()) when no event is to come.
bool TProgram::NextEvent(TEvent& event) {
    for (;;) {
        if (ended_) return false;
        if (TooSmall()) {
            if (inputEnded_) return false;
            WaitWhileTooSmall();
            continue;
        }
        TakePosted();
        if (FireDueTimers()) return false;
        if (!pending_.empty()) {
            event = pending_.front();
            pending_.pop_front();
        } else {
            if (inputEnded_) return false;
            if (!terminal_.ReadEvent(event, false) && !WaitForEvent(event)) {
                if (inputEnded_) return false;
                continue;  // a timer is due, or an event was posted
            }
        }
        if (event.What == evCommand && event.Message.Command == cmScreenChanged) {
            ScreenChanged();
            continue;
        }
        return true;
    }
}

// One event of the terminal while it is too small: a size change, an end key, or something
// meant for a screen nobody can see, which goes.
void TProgram::WaitWhileTooSmall() {
    FlushScreen();
    TEvent event;
    if (!terminal_.ReadEvent(event, true)) {
        inputEnded_ = true;
    } else if (event.What == evCommand && event.Message.Command == cmScreenChanged) {
        ScreenChanged();
    } else if (event.What == evKeyDown && std::find(endKeys_.begin(), endKeys_.end(),
                                                    event.KeyDown.KeyCode) != endKeys_.end()) {
        ended_ = true;
    }
}

void TProgram::PutEvent(TEvent& event) {
    pending_.push_back(event);
}

void TProgram::PutEventFirst(const TEvent& event) {
    pending_.push_front(event);
}

bool TProgram::EventPending() {
    if (ended_ || TooSmall()) return false;
    TakePosted();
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
    if (event.What == evKeyDown) HandleWindowKey(event);
    if (event.What == evCommand && event.Message.Command == cmQuit) {
        EndModal(cmQuit);
        ClearEvent(event);
    }
}

void TProgram::ChangeBounds(const TRect& bounds) {
    const TPoint delta = (bounds.b - bounds.a) - Size;
    SetBounds(bounds);
    {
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
    BroadcastCommandSetChange();
}

// Every view hears of it before the next event: an open menu redraws its items at once.
void TProgram::BroadcastCommandSetChange() {
    if (TakeCommandSetChange()) Message(this, evBroadcast, cmCommandSetChanged, nullptr);
}

void TProgram::Run() {
    InitViews();
    Execute();
}

void TProgram::SetMinimumSize(TPoint size, std::vector<std::uint16_t> endKeys) {
    minimumSize_ = NonNegative(size);
    endKeys_ = std::move(endKeys);
    ScreenChanged();
}

bool TProgram::TooSmall() const {
    return terminalSize_.x < minimumSize_.x || terminalSize_.y < minimumSize_.y;
}

TPoint TProgram::LayoutSize() const {
    return {std::max(terminalSize_.x, minimumSize_.x), std::max(terminalSize_.y, minimumSize_.y)};
}

void TProgram::ScreenChanged() {
    terminalSize_ = NonNegative(terminal_.Size());
    noticeShown_ = false;
    const TPoint size = LayoutSize();
    screen_.Resize(size);
    dirty_ = true;
    ChangeBounds(TRect({0, 0}, size));
}

ViewHost* TProgram::Host() const {
    // The root of the views: the host's state is the program's, whatever the view's constness.
    return const_cast<TProgram*>(this);
}

// The notice, centred on the terminal, as much of it as fits.
void TProgram::ShowSizeNotice() {
    const std::string need = "of at least " + std::to_string(minimumSize_.x) + " columns and " +
                             std::to_string(minimumSize_.y) + " lines.";
    std::vector<std::string> lines = WrapWords("This program needs a terminal", terminalSize_.x);
    for (std::string& line : WrapWords(need, terminalSize_.x)) lines.push_back(std::move(line));
    TScreenBuffer notice(terminalSize_);
    const int shown = std::min(static_cast<int>(lines.size()), terminalSize_.y);
    const int top = (terminalSize_.y - shown) / 2;
    for (int i = 0; i < shown; ++i) {
        const std::string& line = lines[static_cast<std::size_t>(i)];
        const int length = std::min(static_cast<int>(line.size()), terminalSize_.x);
        const int left = (terminalSize_.x - length) / 2;
        for (int x = 0; x < length; ++x) {
            notice.At(left + x, top + i).Char =
                static_cast<unsigned char>(line[static_cast<std::size_t>(x)]);
        }
    }
    terminal_.Flush(notice, TCursorState{});
    noticeShown_ = true;
}

TScreenBuffer& TProgram::ScreenForWriting() {
    dirty_ = true;
    return screen_;
}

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
    if (TooSmall()) {
        if (!noticeShown_) ShowSizeNotice();
        dirty_ = true;  // the views' screen is shown again in full when it fits
        return;
    }
    const TCursorState cursor = CursorState();
    if (!dirty_ && shownOnce_ && SameCursor(cursor, shownCursor_)) return;
    terminal_.Flush(screen_, cursor);
    dirty_ = false;
    shownOnce_ = true;
    shownCursor_ = cursor;
}

}  // namespace kalviron
