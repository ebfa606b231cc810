// SPDX-License-Identifier: MIT
#include "kalviron/framework/terminal/tty/tty_guard.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "kalviron/base/end_signals.h"
#include "kalviron/base/full_io.h"

namespace kalviron {

namespace {

// --- What the signal handlers share with the terminal --------------------------------------
// Only async-signal-safe work happens in a handler: atomics, write(), tcsetattr(), sigaction().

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
    struct termios ProgramModes {};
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

// Every signal the guard handles, the real-time ones included.
template <typename Visit>
void ForEachHandledSignal(Visit visit) {
    for (int sig : kEndSignals) visit(sig);
    for (int sig : kFatalSignals) visit(sig);
    for (int sig : kDeadlySignals) visit(sig);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX && sig < kSignalCount; ++sig) visit(sig);
    for (int sig : kOwnSignals) visit(sig);
}

// The handlers of the signals the terminal answers itself: a flag for it, and a wake.
template <int Flag>
void OnOwn(int) {
    g.Pending.fetch_or(Flag);
    Wake();
}

void OnEnd(int sig) {
    if (g.EndSignals.fetch_add(1) == 0) {
        g.Pending.fetch_or(TtyGuard::kEnd);  // the program winds down through its modal loops
        Wake();
        return;
    }
    RestoreNow();                  // asked again while still running: do not wait for it
    RemoveFilesBeingWrittenNow();  // a file being written is not left behind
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
    Install(SIGWINCH, OnOwn<TtyGuard::kResize>);
    Install(SIGCONT, OnOwn<TtyGuard::kContinue>);
    if (!WasIgnored(SIGTSTP)) Install(SIGTSTP, OnOwn<TtyGuard::kStop>);  // no job control here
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

bool TtyGuard::Claim() {
    return !g.Open.exchange(true);
}

void TtyGuard::Release() {
    g.Open = false;
}

TtyGuard::~TtyGuard() {
    Uninstall();
}

bool TtyGuard::ReadModes(int tty) {
    if (tcgetattr(tty, &g.ShellModes) != 0) return false;
    tty_ = tty;
    g.ProgramModes = ProgramModesFrom(g.ShellModes);
    return true;
}

int TtyGuard::Baud() const {
    struct Speed {
        speed_t Code;
        int Baud;
    };
    static constexpr Speed kSpeeds[] = {
        {B300, 300},     {B1200, 1200},   {B2400, 2400},   {B4800, 4800},     {B9600, 9600},
        {B19200, 19200}, {B38400, 38400}, {B57600, 57600}, {B115200, 115200}, {B230400, 230400}};
    const speed_t code = cfgetospeed(&g.ShellModes);
    for (const Speed& s : kSpeeds) {
        if (s.Code == code) return s.Baud;
    }
    return 0;
}

bool TtyGuard::MakeWakePipe() {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    wakeRead_ = pipeFds[0];
    g.WakeWrite = pipeFds[1];
    return true;
}

void TtyGuard::DrainWake() const {
    char drain[64];
    while (read(wakeRead_, drain, sizeof drain) > 0) {
    }
}

void TtyGuard::Install(std::string_view restore) {
    g.RestoreLength = std::min(restore.size(), g.Restore.size());
    std::memcpy(g.Restore.data(), restore.data(), g.RestoreLength);
    g.Tty = tty_;
    g.Pending = 0;
    g.EndSignals = 0;
    SaveSignalActions();
    InstallSignalHandlers();
    SetEndSignalsOwned(true);  // the files being written go with a second end signal, here
    installed_ = true;
}

void TtyGuard::Uninstall() {
    g.NeedsRestore = false;
    if (installed_) {
        std::set_terminate(g.PreviousTerminate);
        g.PreviousTerminate = nullptr;
        RestoreSignalActions();
        SetEndSignalsOwned(false);
        installed_ = false;
    }
    if (wakeRead_ >= 0) close(wakeRead_);
    if (g.WakeWrite >= 0) close(g.WakeWrite);
    wakeRead_ = g.WakeWrite = -1;
    g.Tty = -1;
}

void TtyGuard::Enter(std::string_view enter) {
    tcsetattr(tty_, TCSADRAIN, &g.ProgramModes);
    WriteAll(tty_, enter);
    g.NeedsRestore = true;
}

void TtyGuard::Leave(std::string_view leave) {
    WriteAll(tty_, leave);
    tcsetattr(tty_, TCSADRAIN, &g.ShellModes);
    g.NeedsRestore = false;
}

void TtyGuard::StopProcess() {
    struct sigaction standard {
    }, ours{};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    sigaction(SIGTSTP, &standard, &ours);
    raise(SIGTSTP);  // stops here until continued
    sigaction(SIGTSTP, &ours, nullptr);
    g.Pending.fetch_and(~kContinue);
}

int TtyGuard::TakePending() {
    return g.Pending.exchange(0);
}

}  // namespace kalviron
