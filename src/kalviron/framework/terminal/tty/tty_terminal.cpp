// SPDX-License-Identifier: MIT
#include "kalviron/framework/terminal/tty/tty_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "kalviron/base/environment_locale.h"
#include "kalviron/base/full_io.h"
#include "kalviron/framework/terminal/commands.h"
#include "kalviron/framework/terminal/cp437.h"
#include "kalviron/framework/terminal/t_screen_buffer.h"
#include "kalviron/framework/terminal/t_wake_handle.h"
#include "kalviron/framework/terminal/tty/key_decoder.h"
#include "kalviron/framework/terminal/tty/mouse_tracker.h"
#include "kalviron/framework/terminal/tty/screen_writer.h"
#include "kalviron/framework/terminal/tty/terminal_profile.h"
#include "kalviron/framework/terminal/tty/terminfo.h"
#include "kalviron/framework/terminal/tty/tty_guard.h"

namespace kalviron {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Long enough that an Esc sequence split by a slow or jittery link still arrives as one key.
constexpr int kDefaultEscDelay = 100;
constexpr int kMaxEscDelay = 10000;
// How long a paste may pause before its end counts as lost (and what came is the paste).
constexpr int kPastePause = 1000;

// Button press, release and motion while a button is held; reports in the SGR form where the
// terminal knows it (one that does not ignores 1006 and sends the older form, decoded as well).
constexpr std::string_view kMouseOn = "\033[?1000h\033[?1002h\033[?1006h";
constexpr std::string_view kMouseOff = "\033[?1006l\033[?1002l\033[?1000l";

void WriteAll(int fd, std::string_view bytes) {
    WriteFully(fd, bytes.data(), bytes.size());
}

}  // namespace

namespace {

std::optional<int> EscDelayOf(const char* text) {
    char* end = nullptr;
    const long ms = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || ms < 0 || ms > kMaxEscDelay) return std::nullopt;
    return static_cast<int>(ms);
}

}  // namespace

int EscDelayFrom(const char* text) {
    if (text == nullptr || *text == '\0') return kDefaultEscDelay;
    return EscDelayOf(text).value_or(kDefaultEscDelay);
}

std::string EscDelayWarning(const char* text) {
    if (text == nullptr || *text == '\0' || EscDelayOf(text)) return "";
    return "ESCDELAY is not a number from 0 to " + std::to_string(kMaxEscDelay) + "; Esc waits " +
           std::to_string(kDefaultEscDelay) + " ms";
}

struct TtyTerminal::Impl {
    ~Impl();
    bool Start(std::string& error);
    void Stop();

    void Show(const TScreenBuffer& screen, const TCursorState& cursor);
    // Without `wait`, only what is pending now; `wakeable` ends the wait at a Wake() too.
    TWaitResult Read(TEvent& event, bool wait, std::optional<Clock::time_point> deadline,
                     bool wakeable);

    TPoint QuerySize() const;
    void Enter();
    void TakeScreen();
    void LeaveScreen();
    std::string LeavingScreen() const;
    void Suspend();
    void Resume();
    bool HandleSignals();
    void CheckResize();
    bool ReadBytes();
    void FeedBytes(std::string_view bytes);
    void AddInput(const TDecodedInput& input);
    void CheckDeadlines();
    int WaitMilliseconds(std::optional<Clock::time_point> deadline) const;

    int tty = -1;
    TtyGuard guard;
    std::optional<TWakeHandle> wake;  // another thread's call to end the wait
    std::unique_ptr<Terminfo> description;
    std::string enter;  // what takes the terminal: alternate screen, line drawing, mouse
    std::optional<EnvironmentCharacterLocale> locale;  // while the terminal is taken
    bool utf8 = false;
    bool mouse = false;
    bool alternateScreen = false;
    bool inProgramMode = false;
    int colorMode = 0;
    int escDelay = kDefaultEscDelay;

    // The screen as last shown, and what shows it; the frame is kept for a repaint.
    ScreenWriter writer;
    TPoint size;
    TScreenBuffer lastFrame;
    TCursorState lastCursor;
    std::string output;

    KeyDecoder decoder;
    std::vector<TDecodedInput> decoded;
    std::deque<TEvent> queue;
    bool ended = false;
    std::optional<Clock::time_point> escAt;
    MouseTracker mouseTracker;
};

TtyTerminal::Impl::~Impl() {
    Stop();
}

bool TtyTerminal::Impl::Start(std::string& error) {
    tty = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty < 0) {
        error = std::string("no terminal to draw on (/dev/tty: ") + std::strerror(errno) + ")";
        return false;
    }
    if (!guard.ReadModes(tty)) {
        error = "no terminal to draw on (/dev/tty is not a terminal)";
        return false;
    }
    const char* term = std::getenv("TERM");
    if (term == nullptr || *term == '\0') {
        error = "no terminal to draw on (TERM is not set)";
        return false;
    }
    std::string why;
    description = Terminfo::Load(term, tty, guard.Baud(), why);
    if (description == nullptr) {
        error = "no terminal to draw on (" + why + ")";
        return false;
    }
    if (!description->Has("cup")) {
        error = std::string("no terminal to draw on (terminal type \"") + term +
                "\" cannot place the cursor)";
        return false;
    }
    if (!guard.MakeWakePipe()) {
        error = std::string("cannot set up the terminal: ") + std::strerror(errno);
        return false;
    }
    try {
        wake.emplace();
    } catch (const std::system_error& e) {
        error = std::string("cannot set up the terminal: ") + e.what();
        return false;
    }

    locale.emplace();
    utf8 = EnvironmentCharacterLocale::Utf8();
    decoder = KeyDecoder(utf8);

    TTerminalProfile profile =
        MakeTerminalProfile(*description, utf8, NoColorAsked(std::getenv("NO_COLOR")));
    writer = std::move(profile.Writer);
    colorMode = profile.ColorMode;
    mouse = description->Has("kmous") || description->Has("XM");
    const char* escDelayText = std::getenv("ESCDELAY");
    escDelay = EscDelayFrom(escDelayText);
    if (const std::string warning = EscDelayWarning(escDelayText); !warning.empty()) {
        std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, warning.c_str());
    }
    alternateScreen = description->Has("smcup");

    enter = description->String("smcup") + description->String("enacs");
    if (mouse) enter += kMouseOn;
    enter += description->String("BE");  // bracketed paste, where the terminal has it
    // What gives the terminal back from a signal handler, worked out now: as LeaveScreen does.
    std::string restore = description->String("BD");
    if (mouse) restore += kMouseOff;
    restore += description->String("Se");
    restore += description->String("cnorm");
    restore += description->String("sgr0");
    restore += description->String("rmacs");
    restore += LeavingScreen();
    guard.Install(restore);

    size = QuerySize();
    Enter();
    return true;
}

void TtyTerminal::Impl::Stop() {
    if (inProgramMode) LeaveScreen();
    guard.Uninstall();
    description.reset();
    locale.reset();
    if (tty >= 0) close(tty);
    tty = -1;
}

// The terminal's size as it says, else as its description says, else the classic 80x24.
TPoint TtyTerminal::Impl::QuerySize() const {
    struct winsize ws {};
    if (ioctl(tty, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
        return {ws.ws_col, ws.ws_row};
    }
    const int cols = description->Number("cols");
    const int lines = description->Number("lines");
    return {cols > 0 ? cols : 80, lines > 0 ? lines : 24};
}

// Program modes, the alternate screen, line drawing and mouse reporting; the writer knows
// nothing of the screen, so the next frame is sent in full.
void TtyTerminal::Impl::Enter() {
    guard.Enter(enter);
    inProgramMode = true;
    writer.Invalidate();
}

// Taken again after it was given back: the last frame repainted in full.
void TtyTerminal::Impl::TakeScreen() {
    Enter();
    Show(lastFrame, lastCursor);
}

// The frame cleared away, and the alternate screen left where there is one. A terminal that
// rewraps its lines on a resize can carry rows of the alternate screen over to the normal one,
// so it is cleared even though it is left.
std::string TtyTerminal::Impl::LeavingScreen() const {
    std::string leave = description->String("clear");
    if (alternateScreen) leave += description->String("rmcup");
    return leave;
}

void TtyTerminal::Impl::LeaveScreen() {
    output.clear();
    writer.Leave(output);  // attributes off, cursor shown in its own shape
    output += description->String("BD");
    if (mouse) output += kMouseOff;
    output += LeavingScreen();
    guard.Leave(output);
    inProgramMode = false;
}

void TtyTerminal::Impl::Suspend() {
    LeaveScreen();
    guard.StopProcess();
    TakeScreen();
}

// Continued after a stop this program did not see coming (SIGSTOP): the shell may have used the
// terminal meanwhile, so take it again from scratch.
void TtyTerminal::Impl::Resume() {
    LeaveScreen();
    TakeScreen();
}

bool TtyTerminal::Impl::HandleSignals() {
    const int pending = guard.TakePending();
    if (pending == 0) return false;
    if (pending & TtyGuard::kEnd) ended = true;
    if (pending & TtyGuard::kStop) {
        Suspend();
    } else if (pending & TtyGuard::kContinue) {
        Resume();
    }
    if (pending & (TtyGuard::kResize | TtyGuard::kStop | TtyGuard::kContinue)) CheckResize();
    return true;
}

void TtyTerminal::Impl::CheckResize() {
    const TPoint now = QuerySize();
    if (now == size) return;
    size = now;
    writer.Invalidate();
    queue.push_back(TEvent::Command(cmScreenChanged));
}

// One frame, in one write.
void TtyTerminal::Impl::Show(const TScreenBuffer& frame, const TCursorState& cursor) {
    output.clear();
    writer.Frame(frame, size, cursor, output);
    WriteAll(tty, output);
    if (&frame != &lastFrame) lastFrame = frame;
    lastCursor = cursor;
}

// Rounded up: a wait that ended early would only wait again, one more wake-up for nothing.
int TtyTerminal::Impl::WaitMilliseconds(std::optional<Clock::time_point> deadline) const {
    std::optional<Clock::time_point> next = escAt;
    if (deadline && (!next || *deadline < *next)) next = deadline;
    const auto repeatAt = mouseTracker.RepeatAt();
    if (repeatAt && (!next || *repeatAt < *next)) next = repeatAt;
    if (!next) return -1;
    const auto left = std::chrono::ceil<milliseconds>(*next - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 60000));
}

void TtyTerminal::Impl::CheckDeadlines() {
    if (!escAt && !mouseTracker.RepeatAt()) return;
    const auto now = Clock::now();
    if (escAt && now >= *escAt) {
        escAt.reset();
        decoded.clear();
        decoder.Expire(decoded);
        for (const auto& d : decoded) AddInput(d);
    }
    mouseTracker.Tick(now, queue);
}

// False when input has ended (the terminal is gone).
bool TtyTerminal::Impl::ReadBytes() {
    char buffer[512];
    const ssize_t n = read(tty, buffer, sizeof buffer);
    if (n < 0) return errno == EINTR || errno == EAGAIN;
    if (n == 0) return false;
    FeedBytes(std::string_view(buffer, static_cast<std::size_t>(n)));
    return true;
}

void TtyTerminal::Impl::FeedBytes(std::string_view bytes) {
    if (bytes.empty()) return;
    decoded.clear();
    decoder.Feed(bytes, decoded);
    for (const auto& d : decoded) AddInput(d);
    if (decoder.Pending()) {
        escAt = Clock::now() +
                milliseconds(decoder.InPaste() ? std::max(escDelay, kPastePause) : escDelay);
    } else {
        escAt.reset();
    }
}

void TtyTerminal::Impl::AddInput(const TDecodedInput& input) {
    if (input.Kind != TDecodedInput::Type::Mouse) {
        mouseTracker.KeyPressed();  // a paste, too, ends what a held button was doing
        queue.push_back(input.Key);
    } else {
        mouseTracker.Report(input.Mouse, size, Clock::now(), queue);
    }
}

TWaitResult TtyTerminal::Impl::Read(TEvent& event, bool wait,
                                    std::optional<Clock::time_point> deadline, bool wakeable) {
    bool polled = false;
    bool woken = false;
    for (;;) {
        if (!queue.empty()) {
            event = queue.front();
            queue.pop_front();
            return TWaitResult::Event;
        }
        if (ended) return TWaitResult::Ended;
        if (HandleSignals()) continue;
        if (woken) return TWaitResult::Woken;
        if (polled && (!wait || (deadline && Clock::now() >= *deadline))) {
            return TWaitResult::Deadline;
        }
        pollfd fds[3] = {{tty, POLLIN, 0}, {guard.WakeFd(), POLLIN, 0}, {wake->Fd(), POLLIN, 0}};
        const int n = poll(fds, wakeable ? 3 : 2, wait ? WaitMilliseconds(deadline) : 0);
        polled = true;
        if (n < 0) {
            if (errno != EINTR && errno != EAGAIN) ended = true;
            continue;
        }
        if (fds[1].revents & POLLIN) guard.DrainWake();
        if (wakeable && (fds[2].revents & POLLIN)) woken = wake->Take();
        if (fds[0].revents & POLLIN) {
            if (!ReadBytes()) ended = true;
        } else if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
            ended = true;
        }
        CheckDeadlines();
    }
}

// --- The public face -----------------------------------------------------------------------

TtyTerminal::TtyTerminal(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

TtyTerminal::~TtyTerminal() {
    impl_.reset();
    TtyGuard::Release();
}

std::unique_ptr<TtyTerminal> TtyTerminal::Open(std::string& error) {
    if (!TtyGuard::Claim()) {
        error = "the terminal is already in use";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    if (!impl->Start(error)) {
        impl.reset();
        TtyGuard::Release();
        return nullptr;
    }
    return std::unique_ptr<TtyTerminal>(new TtyTerminal(std::move(impl)));
}

TPoint TtyTerminal::Size() const {
    return impl_->size;
}

int TtyTerminal::ColorMode() const {
    return impl_->colorMode;
}

void TtyTerminal::Flush(const TScreenBuffer& screen, const TCursorState& cursor) {
    if (!impl_->inProgramMode) return;
    impl_->Show(screen, cursor);
}

bool TtyTerminal::ReadEvent(TEvent& event, bool wait) {
    return impl_->Read(event, wait, std::nullopt, false) == TWaitResult::Event;
}

TWaitResult TtyTerminal::WaitEvent(TEvent& event, std::optional<TClock::time_point> deadline) {
    return impl_->Read(event, true, deadline, true);
}

void TtyTerminal::Wake() {
    impl_->wake->Raise();
}

void TtyTerminal::Beep() {
    if (impl_->inProgramMode) WriteAll(impl_->tty, "\a");
}

}  // namespace kalviron
