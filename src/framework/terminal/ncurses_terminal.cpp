#include "framework/terminal/ncurses_terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <deque>
#include <exception>
#include <optional>
#include <string_view>
#include <vector>

#include "base/full_io.h"
#include "framework/terminal/commands.h"
#include "framework/terminal/cp437.h"
#include "framework/terminal/key_decoder.h"
#include "framework/terminal/mouse_tracker.h"
#include "framework/terminal/screen_writer.h"
#include "framework/terminal/t_screen_buffer.h"
#include "framework/terminal/terminal_colors.h"

// Curses last: its macros (clear, move, timeout, OK, ...) must not reach the headers above.
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <term.h>  // setupterm; its capability macros are lower-case words: keep clear of them

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int kDefaultEscDelay = 25;

// Button press, release and motion while a button is held; reports in the SGR form where the
// terminal knows it (one that does not ignores 1006 and sends the older form, decoded as well).
constexpr std::string_view kMouseOn = "\033[?1000h\033[?1002h\033[?1006h";
constexpr std::string_view kMouseOff = "\033[?1006l\033[?1002l\033[?1000l";

// --- What the signal handlers share with the terminal --------------------------------------
// Only async-signal-safe work happens in a handler: atomics, write(), tcsetattr(), sigaction().

constexpr int kPendingResize = 1;
constexpr int kPendingStop = 2;
constexpr int kPendingContinue = 4;
constexpr int kPendingEnd = 8;

constexpr std::array kEndSignals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr std::array kFatalSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGILL};
constexpr std::array kAllSignals = {SIGTERM, SIGHUP,  SIGINT, SIGQUIT, SIGSEGV, SIGBUS,
                                    SIGFPE,  SIGABRT, SIGILL, SIGTSTP, SIGCONT, SIGWINCH};

struct SavedAction {
    int Signal = 0;
    struct sigaction Action {};
};

struct Shared {
    std::atomic<bool> Open{false};          // a terminal exists (only one at a time)
    std::atomic<bool> NeedsRestore{false};  // the terminal is in program mode
    std::atomic<int> Pending{0};
    std::atomic<int> EndSignals{0};
    int Tty = -1;
    int WakeWrite = -1;
    struct termios ShellModes {};
    std::array<char, 512> Restore{};  // what gives the terminal back, written as one block
    std::size_t RestoreLength = 0;
    std::array<SavedAction, kAllSignals.size()>
        Saved{};                          // the actions before the terminal was open
    void (*CursesResize)(int) = nullptr;  // curses' own SIGWINCH handler, called first
    std::terminate_handler PreviousTerminate = nullptr;
};
Shared g;

alignas(16) char gAltStack[1 << 16];

void WriteAll(int fd, std::string_view bytes) {
    WriteFully(fd, bytes.data(), bytes.size());
}

void Wake() {
    const int saved = errno;
    const char c = 0;
    [[maybe_unused]] const ssize_t n = write(g.WakeWrite, &c, 1);
    errno = saved;
}

// Gives the terminal back at once; safe in a signal handler; does its work only once.
void RestoreNow() {
    bool expected = true;
    if (!g.NeedsRestore.compare_exchange_strong(expected, false)) return;
    const int saved = errno;
    WriteAll(g.Tty, std::string_view(g.Restore.data(), g.RestoreLength));
    tcsetattr(g.Tty, TCSANOW, &g.ShellModes);
    errno = saved;
}

const struct sigaction* SavedActionOf(int sig) {
    for (const auto& s : g.Saved) {
        if (s.Signal == sig) return &s.Action;
    }
    return nullptr;
}

void OnResize(int sig) {
    if (g.CursesResize != nullptr) g.CursesResize(sig);
    g.Pending.fetch_or(kPendingResize);
    Wake();
}

void OnStop(int) {
    g.Pending.fetch_or(kPendingStop);
    Wake();
}

void OnContinue(int) {
    g.Pending.fetch_or(kPendingContinue);
    Wake();
}

void OnEnd(int sig) {
    if (g.EndSignals.fetch_add(1) == 0) {
        g.Pending.fetch_or(kPendingEnd);  // the program winds down through its modal loops
        Wake();
        return;
    }
    RestoreNow();  // asked again while still running: do not wait for it
    signal(sig, SIG_DFL);
    raise(sig);
}

void OnFatal(int sig, siginfo_t* info, void*) {
    RestoreNow();
    if (const struct sigaction* previous = SavedActionOf(sig)) sigaction(sig, previous, nullptr);
    // A fault comes back by itself when the faulting instruction runs again, now to the
    // previous handler; a signal that was sent is sent again.
    if (info == nullptr || info->si_code <= 0) raise(sig);
}

[[noreturn]] void OnTerminate() {
    RestoreNow();
    if (g.PreviousTerminate != nullptr) g.PreviousTerminate();
    std::abort();
}

void SaveSignalActions() {
    for (std::size_t i = 0; i < kAllSignals.size(); ++i) {
        g.Saved[i].Signal = kAllSignals[i];
        sigaction(kAllSignals[i], nullptr, &g.Saved[i].Action);
    }
}

bool WasIgnored(int sig) {
    const struct sigaction* a = SavedActionOf(sig);
    return a != nullptr && !(a->sa_flags & SA_SIGINFO) && a->sa_handler == SIG_IGN;
}

void Install(int sig, void (*handler)(int)) {
    struct sigaction a {};
    a.sa_handler = handler;
    sigemptyset(&a.sa_mask);
    a.sa_flags = SA_RESTART;
    sigaction(sig, &a, nullptr);
}

void InstallSignalHandlers() {
    // curses installed its SIGWINCH handler in newterm; ours calls it, then wakes the wait.
    struct sigaction current {};
    sigaction(SIGWINCH, nullptr, &current);
    g.CursesResize = nullptr;
    if (!(current.sa_flags & SA_SIGINFO) && current.sa_handler != SIG_DFL &&
        current.sa_handler != SIG_IGN && current.sa_handler != OnResize) {
        g.CursesResize = current.sa_handler;
    }
    Install(SIGWINCH, OnResize);
    Install(SIGCONT, OnContinue);
    if (!WasIgnored(SIGTSTP)) Install(SIGTSTP, OnStop);  // ignored: no job control here
    for (int sig : kEndSignals) {
        if (!WasIgnored(sig)) Install(sig, OnEnd);  // e.g. SIGHUP under nohup stays ignored
    }

    stack_t existing{};
    if (sigaltstack(nullptr, &existing) == 0 && (existing.ss_flags & SS_DISABLE)) {
        stack_t ours{};
        ours.ss_sp = gAltStack;
        ours.ss_size = sizeof gAltStack;
        sigaltstack(&ours, nullptr);
    }
    struct sigaction fatal {};
    fatal.sa_sigaction = OnFatal;
    sigemptyset(&fatal.sa_mask);
    fatal.sa_flags = SA_SIGINFO | SA_ONSTACK;
    for (int sig : kFatalSignals) sigaction(sig, &fatal, nullptr);
    g.PreviousTerminate = std::set_terminate(OnTerminate);
}

// Puts back the actions from before the terminal was opened (curses' own included).
void RestoreSignalActions() {
    for (const auto& s : g.Saved) sigaction(s.Signal, &s.Action, nullptr);
}

// A terminfo string, or empty where the terminal has none.
std::string Capability(const char* name) {
    const char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
    return s;
}

int EscDelayFromEnvironment() {
    const char* text = std::getenv("ESCDELAY");
    if (text == nullptr || *text == '\0') return kDefaultEscDelay;
    char* end = nullptr;
    const long ms = std::strtol(text, &end, 10);
    if (*end != '\0' || ms < 0 || ms > 10000) return kDefaultEscDelay;
    return static_cast<int>(ms);
}

}  // namespace

struct NcursesTerminal::Impl {
    ~Impl();
    bool Start(std::string& error);
    void Stop();

    void Show(const TScreenBuffer& screen, const TCursorState& cursor);
    bool Read(TEvent& event, bool wait);

    void SetUpWriter();
    void TakeScreen();
    void LeaveScreen();
    void Suspend();
    void Resume();
    bool HandleSignals();
    void CheckResize();
    bool ReadBytes();
    void FeedBytes(std::string_view bytes);
    void AddInput(const TDecodedInput& input);
    void CheckDeadlines();
    int WaitMilliseconds() const;

    int tty = -1;
    int wakeRead = -1;
    FILE* out = nullptr;
    FILE* in = nullptr;
    SCREEN* screen = nullptr;
    WINDOW* inputPad = nullptr;  // curses reads only here, for KEY_RESIZE (a pad never refreshes)
    std::string oldLocale;
    bool utf8 = false;
    bool mouse = false;
    bool inProgramMode = false;
    bool signalsSaved = false;
    bool handlersInstalled = false;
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

NcursesTerminal::Impl::~Impl() {
    Stop();
}

bool NcursesTerminal::Impl::Start(std::string& error) {
    tty = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty < 0) {
        error = std::string("no terminal to draw on (/dev/tty: ") + std::strerror(errno) + ")";
        return false;
    }
    if (tcgetattr(tty, &g.ShellModes) != 0) {
        error = "no terminal to draw on (/dev/tty is not a terminal)";
        return false;
    }
    const char* term = std::getenv("TERM");
    if (term == nullptr || *term == '\0') {
        error = "no terminal to draw on (TERM is not set)";
        return false;
    }
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        error = std::string("cannot set up the terminal: ") + std::strerror(errno);
        return false;
    }
    wakeRead = pipeFds[0];
    g.WakeWrite = pipeFds[1];

    if (const char* current = std::setlocale(LC_CTYPE, nullptr)) oldLocale = current;
    std::setlocale(LC_CTYPE, "");
    utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    decoder = KeyDecoder(utf8);

    SaveSignalActions();
    signalsSaved = true;
    if (WasIgnored(SIGWINCH)) signal(SIGWINCH, SIG_DFL);  // so curses follows the size
    out = fdopen(dup(tty), "w");
    in = fdopen(dup(tty), "r");
    if (out == nullptr || in == nullptr) {
        error = std::string("cannot set up the terminal: ") + std::strerror(errno);
        return false;
    }
    use_tioctl(TRUE);  // the size comes from the terminal, not from stale LINES and COLUMNS
    // Asked first on its own: newterm with a type it cannot find gives no memory back.
    int found = 0;
    if (setupterm(term, tty, &found) == OK) {
        del_curterm(cur_term);
        screen = newterm(term, out, in);
    }
    if (screen == nullptr) {
        error = std::string("no terminal to draw on (unknown terminal type \"") + term + "\")";
        return false;
    }
    set_term(screen);
    inProgramMode = true;
    if (Capability("cup").empty()) {
        error = std::string("no terminal to draw on (terminal type \"") + term +
                "\" cannot place the cursor)";
        return false;
    }

    raw();
    noecho();
    nonl();
    keypad(stdscr, FALSE);
    typeahead(-1);  // never cut a frame short to look for input
    // Raw, but Ctrl-Z still suspends; Ctrl-C and Ctrl-\ stay keys.
    struct termios modes {};
    if (tcgetattr(tty, &modes) == 0) {
        modes.c_lflag |= ISIG;
        modes.c_cc[VINTR] = _POSIX_VDISABLE;
        modes.c_cc[VQUIT] = _POSIX_VDISABLE;
        modes.c_iflag &= ~static_cast<tcflag_t>(ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
        modes.c_cflag |= CS8;
        modes.c_cc[VMIN] = 1;
        modes.c_cc[VTIME] = 0;
        tcsetattr(tty, TCSANOW, &modes);
        def_prog_mode();
    }
    inputPad = newpad(1, 1);
    if (inputPad != nullptr) {
        nodelay(inputPad, TRUE);
        keypad(inputPad, FALSE);
    }

    SetUpWriter();
    mouse = !Capability("kmous").empty() || !Capability("XM").empty();
    escDelay = EscDelayFromEnvironment();

    // What gives the terminal back from a signal handler, worked out now.
    std::string restore;
    if (mouse) restore += kMouseOff;
    restore += Capability("Se");
    restore += Capability("cnorm");
    restore += Capability("sgr0");
    restore += Capability("rmcup");
    g.RestoreLength = std::min(restore.size(), g.Restore.size());
    std::memcpy(g.Restore.data(), restore.data(), g.RestoreLength);
    g.Tty = tty;
    g.Pending = 0;
    g.EndSignals = 0;
    InstallSignalHandlers();
    handlersInstalled = true;
    g.NeedsRestore = true;

    size = {COLS, LINES};
    WriteAll(tty, Capability("enacs"));
    if (mouse) WriteAll(tty, kMouseOn);
    return true;
}

void NcursesTerminal::Impl::Stop() {
    if (screen != nullptr && inProgramMode) LeaveScreen();
    g.NeedsRestore = false;
    if (handlersInstalled) {
        std::set_terminate(g.PreviousTerminate);
        g.PreviousTerminate = nullptr;
    }
    if (signalsSaved) RestoreSignalActions();
    handlersInstalled = signalsSaved = false;
    if (screen != nullptr) {
        if (inputPad != nullptr) delwin(inputPad);
        delscreen(screen);
        screen = nullptr;
        inputPad = nullptr;
    }
    if (!oldLocale.empty()) std::setlocale(LC_CTYPE, oldLocale.c_str());
    oldLocale.clear();
    if (out != nullptr) std::fclose(out);
    if (in != nullptr) std::fclose(in);
    out = in = nullptr;
    if (wakeRead >= 0) close(wakeRead);
    if (g.WakeWrite >= 0) close(g.WakeWrite);
    wakeRead = g.WakeWrite = -1;
    if (tty >= 0) close(tty);
    tty = g.Tty = -1;
}

// Cells are sent by our own writer from the terminal's terminfo strings, not through a curses
// refresh: that re-sends both colours at every change and resets the attributes after every
// refresh, which costs a keystroke two to three times the bytes of the cells it changed.
void NcursesTerminal::Impl::SetUpWriter() {
    auto format1 = [](std::string cap) -> std::function<std::string(int)> {
        if (cap.empty()) return nullptr;
        return [cap](int a) {
            const char* s = tiparm(cap.c_str(), a);
            return std::string(s != nullptr ? s : "");
        };
    };
    TTermCaps caps;
    const std::string cup = Capability("cup");
    caps.MoveTo = [cup](int row, int col) {
        const char* s = tiparm(cup.c_str(), row, col);
        return std::string(s != nullptr ? s : "");
    };
    caps.Right = format1(Capability("cuf"));
    caps.CursorShape = format1(Capability("Ss"));
    caps.CursorShapeReset = Capability("Se");
    caps.Reset = Capability("sgr0");
    caps.Clear = Capability("clear");
    caps.Bold = Capability("bold");
    caps.Dim = Capability("dim");
    caps.Reverse = Capability("rev");
    caps.Underline = Capability("smul");
    caps.AcsOn = Capability("smacs");
    caps.AcsOff = Capability("rmacs");
    caps.CursorHidden = Capability("civis");
    caps.CursorNormal = Capability("cnorm");
    caps.CursorVisible = Capability("cvvis");
    caps.LastColumnSafe = tigetflag("xenl") > 0 || tigetflag("am") <= 0;
    caps.MoveWithAttributes = tigetflag("msgr") > 0;

    const std::string setaf = Capability("setaf");
    const std::string setab = Capability("setab");
    TColorDepth depth = TColorDepth::None;
    if (has_colors() && !setaf.empty() && !setab.empty()) {
        depth = ColorDepthFor(true, tigetnum("colors"));
        caps.Foreground = format1(setaf);
        caps.Background = format1(setab);
    }
    colorMode = ColorModeFor(depth, !caps.Bold.empty() || !caps.Dim.empty());

    TLookTable looks{};
    for (int a = 0; a < 256; ++a) {
        const TTermAttr t = MapAttribute(static_cast<std::uint8_t>(a), depth);
        looks[static_cast<std::size_t>(a)] = {t.Fg, t.Bg, t.Bold, t.Dim, t.Reverse, t.Underline};
    }
    const bool haveAcs = !caps.AcsOn.empty();
    const TGlyphTable glyphs = MakeGlyphTable(
        utf8, [](char32_t u) { return wcwidth(static_cast<wchar_t>(u)); },
        [haveAcs](char letter) {
            return haveAcs && (acs_map[static_cast<unsigned char>(letter)] & A_ALTCHARSET) != 0;
        });
    writer = ScreenWriter(std::move(caps), glyphs, looks);
}

// Taken again after it was given back: curses restores the program's tty modes and the
// alternate screen; the writer then repaints the last frame in full.
void NcursesTerminal::Impl::TakeScreen() {
    wnoutrefresh(stdscr);
    doupdate();
    inProgramMode = true;
    g.NeedsRestore = true;
    WriteAll(tty, Capability("enacs"));
    if (mouse) WriteAll(tty, kMouseOn);
    writer.Invalidate();
    Show(lastFrame, lastCursor);
}

void NcursesTerminal::Impl::LeaveScreen() {
    output.clear();
    writer.Leave(output);  // attributes off, cursor shown in its own shape
    if (mouse) output += kMouseOff;
    WriteAll(tty, output);
    endwin();  // alternate screen left, shell tty modes
    inProgramMode = false;
    g.NeedsRestore = false;
}

void NcursesTerminal::Impl::Suspend() {
    LeaveScreen();
    struct sigaction standard {
    }, ours{};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    sigaction(SIGTSTP, &standard, &ours);
    raise(SIGTSTP);  // stops here until continued
    sigaction(SIGTSTP, &ours, nullptr);
    g.Pending.fetch_and(~kPendingContinue);
    TakeScreen();
}

// Continued after a stop this program did not see coming (SIGSTOP): the shell may have used the
// terminal meanwhile, so take it again from scratch.
void NcursesTerminal::Impl::Resume() {
    LeaveScreen();
    TakeScreen();
}

bool NcursesTerminal::Impl::HandleSignals() {
    const int pending = g.Pending.exchange(0);
    if (pending == 0) return false;
    if (pending & kPendingEnd) ended = true;
    if (pending & kPendingStop) {
        Suspend();
    } else if (pending & kPendingContinue) {
        Resume();
    }
    if (pending & (kPendingResize | kPendingStop | kPendingContinue)) CheckResize();
    return true;
}

// curses notices the new size itself (its SIGWINCH handler ran) and says so as KEY_RESIZE.
void NcursesTerminal::Impl::CheckResize() {
    if (inputPad == nullptr) return;
    bool resized = false;
    std::string bytes;
    for (int c = wgetch(inputPad); c != ERR; c = wgetch(inputPad)) {
        if (c == KEY_RESIZE) {
            resized = true;
        } else if (c >= 0 && c < 256) {
            bytes.push_back(static_cast<char>(c));  // typed meanwhile: curses read it first
        }
    }
    if (resized) {
        size = {COLS, LINES};
        writer.Invalidate();
        queue.push_back(TEvent::Command(cmScreenChanged));
    }
    FeedBytes(bytes);
}

// One frame, in one write.
void NcursesTerminal::Impl::Show(const TScreenBuffer& frame, const TCursorState& cursor) {
    output.clear();
    writer.Frame(frame, size, cursor, output);
    WriteAll(tty, output);
    if (&frame != &lastFrame) lastFrame = frame;
    lastCursor = cursor;
}

int NcursesTerminal::Impl::WaitMilliseconds() const {
    std::optional<Clock::time_point> next = escAt;
    const auto repeatAt = mouseTracker.RepeatAt();
    if (repeatAt && (!next || *repeatAt < *next)) next = repeatAt;
    if (!next) return -1;
    const auto left = std::chrono::ceil<milliseconds>(*next - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 60000));
}

void NcursesTerminal::Impl::CheckDeadlines() {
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
bool NcursesTerminal::Impl::ReadBytes() {
    char buffer[512];
    const ssize_t n = read(tty, buffer, sizeof buffer);
    if (n < 0) return errno == EINTR || errno == EAGAIN;
    if (n == 0) return false;
    FeedBytes(std::string_view(buffer, static_cast<std::size_t>(n)));
    return true;
}

void NcursesTerminal::Impl::FeedBytes(std::string_view bytes) {
    if (bytes.empty()) return;
    decoded.clear();
    decoder.Feed(bytes, decoded);
    for (const auto& d : decoded) AddInput(d);
    if (decoder.Pending()) {
        escAt = Clock::now() + milliseconds(escDelay);
    } else {
        escAt.reset();
    }
}

void NcursesTerminal::Impl::AddInput(const TDecodedInput& input) {
    if (input.Kind == TDecodedInput::Type::Key) {
        queue.push_back(input.Key);
    } else {
        mouseTracker.Report(input.Mouse, size, Clock::now(), queue);
    }
}

bool NcursesTerminal::Impl::Read(TEvent& event, bool wait) {
    bool polled = false;
    for (;;) {
        if (!queue.empty()) {
            event = queue.front();
            queue.pop_front();
            return true;
        }
        if (ended) return false;
        if (HandleSignals()) continue;
        if (polled && !wait) return false;
        pollfd fds[2] = {{tty, POLLIN, 0}, {wakeRead, POLLIN, 0}};
        const int n = poll(fds, 2, wait ? WaitMilliseconds() : 0);
        polled = true;
        if (n < 0) {
            if (errno != EINTR && errno != EAGAIN) ended = true;
            continue;
        }
        if (fds[1].revents & POLLIN) {
            char drain[64];
            while (read(wakeRead, drain, sizeof drain) > 0) {
            }
        }
        if (fds[0].revents & POLLIN) {
            if (!ReadBytes()) ended = true;
        } else if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
            ended = true;
        }
        CheckDeadlines();
    }
}

// --- The public face -----------------------------------------------------------------------

NcursesTerminal::NcursesTerminal(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

NcursesTerminal::~NcursesTerminal() {
    impl_.reset();
    g.Open = false;
}

std::unique_ptr<NcursesTerminal> NcursesTerminal::Open(std::string& error) {
    if (g.Open.exchange(true)) {
        error = "the terminal is already in use";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    if (!impl->Start(error)) {
        impl.reset();
        g.Open = false;
        return nullptr;
    }
    return std::unique_ptr<NcursesTerminal>(new NcursesTerminal(std::move(impl)));
}

TPoint NcursesTerminal::Size() const {
    return impl_->size;
}

int NcursesTerminal::ColorMode() const {
    return impl_->colorMode;
}

void NcursesTerminal::Flush(const TScreenBuffer& screen, const TCursorState& cursor) {
    if (!impl_->inProgramMode) return;
    impl_->Show(screen, cursor);
}

bool NcursesTerminal::ReadEvent(TEvent& event, bool wait) {
    return impl_->Read(event, wait);
}
