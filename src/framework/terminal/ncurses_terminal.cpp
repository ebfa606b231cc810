#include "kalviron/framework/terminal/ncurses_terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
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
#include <deque>
#include <exception>
#include <optional>
#include <string_view>
#include <vector>

#include "kalviron/base/full_io.h"
#include "kalviron/framework/terminal/commands.h"
#include "kalviron/framework/terminal/cp437.h"
#include "kalviron/framework/terminal/key_decoder.h"
#include "kalviron/framework/terminal/mouse_tracker.h"
#include "kalviron/framework/terminal/screen_writer.h"
#include "kalviron/framework/terminal/t_screen_buffer.h"
#include "kalviron/framework/terminal/terminal_profile.h"
#include "kalviron/framework/terminal/terminfo.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Long enough that an Esc sequence split by a slow or jittery link still arrives as one key.
constexpr int kDefaultEscDelay = 100;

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

// Ask the program to end: it winds down through its modal loops.
constexpr std::array kEndSignals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
// Faults (and abort): the terminal is given back at once, then the fault takes its course.
constexpr std::array kFatalSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGILL, SIGTRAP, SIGSYS};
// The other signals whose default action ends the process: the terminal is given back, then the
// signal ends the process as it would have (the real-time ones are added at run time).
constexpr std::array kDeadlySignals = {
    SIGUSR1,   SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGPIPE, SIGIO,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};
constexpr std::array kOwnSignals = {SIGTSTP, SIGCONT, SIGWINCH};
constexpr int kSignalCount = NSIG;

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
    // The actions before the terminal was open, by signal number.
    std::array<struct sigaction, kSignalCount> Saved{};
    std::array<bool, kSignalCount> IsSaved{};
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
    if (sig <= 0 || sig >= kSignalCount || !g.IsSaved[static_cast<std::size_t>(sig)]) {
        return nullptr;
    }
    return &g.Saved[static_cast<std::size_t>(sig)];
}

// Every signal this terminal handles, the real-time ones included.
template <typename Visit>
void ForEachHandledSignal(Visit visit) {
    for (int sig : kEndSignals) visit(sig);
    for (int sig : kFatalSignals) visit(sig);
    for (int sig : kDeadlySignals) visit(sig);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX && sig < kSignalCount; ++sig) visit(sig);
    for (int sig : kOwnSignals) visit(sig);
}

void OnResize(int) {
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

void OnDeadly(int sig) {
    RestoreNow();
    if (const struct sigaction* previous = SavedActionOf(sig)) sigaction(sig, previous, nullptr);
    raise(sig);  // delivered as the handler returns, to the action there was before
}

[[noreturn]] void OnTerminate() {
    RestoreNow();
    if (g.PreviousTerminate != nullptr) g.PreviousTerminate();
    std::abort();
}

void SaveSignalActions() {
    g.IsSaved.fill(false);
    ForEachHandledSignal([](int sig) {
        const auto i = static_cast<std::size_t>(sig);
        g.IsSaved[i] = sigaction(sig, nullptr, &g.Saved[i]) == 0;
    });
}

bool WasIgnored(int sig) {
    const struct sigaction* a = SavedActionOf(sig);
    return a != nullptr && !(a->sa_flags & SA_SIGINFO) && a->sa_handler == SIG_IGN;
}

void Install(int sig, void (*handler)(int), int flags = SA_RESTART) {
    struct sigaction a {};
    a.sa_handler = handler;
    sigemptyset(&a.sa_mask);
    a.sa_flags = flags;
    sigaction(sig, &a, nullptr);
}

void InstallSignalHandlers() {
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
    auto deadly = [](int sig) {
        if (!WasIgnored(sig)) Install(sig, OnDeadly, SA_ONSTACK);  // e.g. SIGPIPE ignored stays so
    };
    for (int sig : kDeadlySignals) deadly(sig);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX && sig < kSignalCount; ++sig) deadly(sig);
    g.PreviousTerminate = std::set_terminate(OnTerminate);
}

// Puts back the actions from before the terminal was opened.
void RestoreSignalActions() {
    ForEachHandledSignal([](int sig) {
        if (const struct sigaction* saved = SavedActionOf(sig)) sigaction(sig, saved, nullptr);
    });
}

// The line's output speed in bits per second, for the terminal's padding; 0 if unknown.
int BaudOf(const struct termios& modes) {
    struct Speed {
        speed_t Code;
        int Baud;
    };
    static constexpr Speed kSpeeds[] = {
        {B300, 300},     {B1200, 1200},   {B2400, 2400},   {B4800, 4800},     {B9600, 9600},
        {B19200, 19200}, {B38400, 38400}, {B57600, 57600}, {B115200, 115200}, {B230400, 230400}};
    const speed_t code = cfgetospeed(&modes);
    for (const Speed& s : kSpeeds) {
        if (s.Code == code) return s.Baud;
    }
    return 0;
}

// The modes the program runs in, made from the shell's: raw bytes, no echo, Ctrl-Z still
// suspends (Ctrl-C and Ctrl-\ are keys), and a line feed only moves the cursor down.
struct termios ProgramModesFrom(struct termios modes) {
    modes.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                            ICRNL | IXON | IXOFF);
    modes.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
    modes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
    modes.c_lflag |= ISIG;
    modes.c_cflag = (modes.c_cflag & ~static_cast<tcflag_t>(CSIZE)) | CS8;
    modes.c_cc[VINTR] = _POSIX_VDISABLE;
    modes.c_cc[VQUIT] = _POSIX_VDISABLE;
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    return modes;
}

}  // namespace

int EscDelayFrom(const char* text) {
    if (text == nullptr || *text == '\0') return kDefaultEscDelay;
    char* end = nullptr;
    const long ms = std::strtol(text, &end, 10);
    if (*end != '\0' || ms < 0 || ms > 10000) return kDefaultEscDelay;
    return static_cast<int>(ms);
}

bool NoColorFrom(const char* text) {
    return text != nullptr && *text != '\0';
}

struct NcursesTerminal::Impl {
    ~Impl();
    bool Start(std::string& error);
    void Stop();

    void Show(const TScreenBuffer& screen, const TCursorState& cursor);
    bool Read(TEvent& event, bool wait);

    TPoint QuerySize() const;
    void Enter();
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
    std::unique_ptr<Terminfo> description;
    struct termios programModes {};
    std::string enter;  // what takes the terminal: alternate screen, line drawing, mouse
    std::string oldLocale;
    bool utf8 = false;
    bool mouse = false;
    bool alternateScreen = false;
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
    std::string why;
    description = Terminfo::Load(term, tty, BaudOf(g.ShellModes), why);
    if (description == nullptr) {
        error = "no terminal to draw on (" + why + ")";
        return false;
    }
    if (!description->Has("cup")) {
        error = std::string("no terminal to draw on (terminal type \"") + term +
                "\" cannot place the cursor)";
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

    TTerminalProfile profile =
        MakeTerminalProfile(*description, utf8, NoColorFrom(std::getenv("NO_COLOR")));
    writer = std::move(profile.Writer);
    colorMode = profile.ColorMode;
    mouse = description->Has("kmous") || description->Has("XM");
    escDelay = EscDelayFrom(std::getenv("ESCDELAY"));
    alternateScreen = description->Has("smcup");
    programModes = ProgramModesFrom(g.ShellModes);

    enter = description->String("smcup") + description->String("enacs");
    if (mouse) enter += kMouseOn;
    // What gives the terminal back from a signal handler, worked out now. Without an alternate
    // screen the last frame is cleared away, the cursor left at home.
    std::string restore;
    if (mouse) restore += kMouseOff;
    restore += description->String("Se");
    restore += description->String("cnorm");
    restore += description->String("sgr0");
    restore += description->String("rmacs");
    restore += description->String(alternateScreen ? "rmcup" : "clear");
    g.RestoreLength = std::min(restore.size(), g.Restore.size());
    std::memcpy(g.Restore.data(), restore.data(), g.RestoreLength);
    g.Tty = tty;
    g.Pending = 0;
    g.EndSignals = 0;
    SaveSignalActions();
    signalsSaved = true;
    InstallSignalHandlers();
    handlersInstalled = true;

    size = QuerySize();
    Enter();
    return true;
}

void NcursesTerminal::Impl::Stop() {
    if (inProgramMode) LeaveScreen();
    g.NeedsRestore = false;
    if (handlersInstalled) {
        std::set_terminate(g.PreviousTerminate);
        g.PreviousTerminate = nullptr;
    }
    if (signalsSaved) RestoreSignalActions();
    handlersInstalled = signalsSaved = false;
    description.reset();
    if (!oldLocale.empty()) std::setlocale(LC_CTYPE, oldLocale.c_str());
    oldLocale.clear();
    if (wakeRead >= 0) close(wakeRead);
    if (g.WakeWrite >= 0) close(g.WakeWrite);
    wakeRead = g.WakeWrite = -1;
    if (tty >= 0) close(tty);
    tty = g.Tty = -1;
}

// The terminal's size as it says, else as its description says, else the classic 80x24.
TPoint NcursesTerminal::Impl::QuerySize() const {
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
void NcursesTerminal::Impl::Enter() {
    tcsetattr(tty, TCSADRAIN, &programModes);
    WriteAll(tty, enter);
    inProgramMode = true;
    g.NeedsRestore = true;
    writer.Invalidate();
}

// Taken again after it was given back: the last frame repainted in full.
void NcursesTerminal::Impl::TakeScreen() {
    Enter();
    Show(lastFrame, lastCursor);
}

void NcursesTerminal::Impl::LeaveScreen() {
    output.clear();
    writer.Leave(output);  // attributes off, cursor shown in its own shape
    if (mouse) output += kMouseOff;
    output += description->String(alternateScreen ? "rmcup" : "clear");
    WriteAll(tty, output);
    tcsetattr(tty, TCSADRAIN, &g.ShellModes);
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

void NcursesTerminal::Impl::CheckResize() {
    const TPoint now = QuerySize();
    if (now == size) return;
    size = now;
    writer.Invalidate();
    queue.push_back(TEvent::Command(cmScreenChanged));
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
        mouseTracker.KeyPressed();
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

void NcursesTerminal::Beep() {
    if (impl_->inProgramMode) WriteAll(impl_->tty, "\a");
}
