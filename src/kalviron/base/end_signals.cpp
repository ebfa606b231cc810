// SPDX-License-Identifier: MIT
#include "kalviron/base/end_signals.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>

namespace kalviron {

namespace {

constexpr std::array kEndSignals = {SIGTERM, SIGHUP, SIGINT};

// A slot is taken and given back by the program alone; `armed` says that the handler may remove
// what `path` names.
struct Slot {
    std::atomic<bool> armed{false};
    bool taken = false;
    std::array<char, PATH_MAX> path{};
};
std::array<Slot, 4> gSlots;
int gMarked = 0;          // slots taken
bool gOwned = false;      // the terminal guard has the end signals
bool gInstalled = false;  // our handlers are in place
std::array<struct sigaction, kEndSignals.size()> gSaved{};

void OnEndSignal(int sig) {
    RemoveFilesBeingWrittenNow();
    // Ends the process as the signal would have: it is delivered again once this returns.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void Install() {
    if (gInstalled || gOwned) return;
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kEndSignals.size(); ++i) {
        if (::sigaction(kEndSignals[i], &action, &gSaved[i]) != 0) continue;
        const bool ignored = !(gSaved[i].sa_flags & SA_SIGINFO) && gSaved[i].sa_handler == SIG_IGN;
        if (ignored) ::sigaction(kEndSignals[i], &gSaved[i], nullptr);  // nohup: stays so
    }
    gInstalled = true;
}

void Uninstall() {
    if (!gInstalled) return;
    for (std::size_t i = 0; i < kEndSignals.size(); ++i) {
        ::sigaction(kEndSignals[i], &gSaved[i], nullptr);
    }
    gInstalled = false;
}

}  // namespace

RemovedAtEndSignal::RemovedAtEndSignal(const std::string& path) {
    if (path.size() >= PATH_MAX) return;  // no such file can be made either
    for (std::size_t i = 0; i < gSlots.size(); ++i) {
        Slot& slot = gSlots[i];
        if (slot.taken) continue;
        slot.taken = true;
        std::memcpy(slot.path.data(), path.c_str(), path.size() + 1);
        slot.armed = true;
        slot_ = static_cast<int>(i);
        if (gMarked++ == 0) Install();
        return;
    }
}

RemovedAtEndSignal::~RemovedAtEndSignal() {
    Release();
}

void RemovedAtEndSignal::Release() {
    if (slot_ < 0) return;
    Slot& slot = gSlots[static_cast<std::size_t>(slot_)];
    slot.armed = false;
    slot.taken = false;
    slot_ = -1;
    if (--gMarked == 0) Uninstall();
}

EndSignalsHeld::EndSignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (const int sig : kEndSignals) sigaddset(&held, sig);
    ::pthread_sigmask(SIG_BLOCK, &held, &before_);
}

EndSignalsHeld::~EndSignalsHeld() {
    const int error = errno;  // what the work under it failed with
    ::pthread_sigmask(SIG_SETMASK, &before_, nullptr);
    errno = error;
}

void RemoveFilesBeingWrittenNow() {
    const int error = errno;
    for (Slot& slot : gSlots) {
        if (slot.armed) ::unlink(slot.path.data());
    }
    errno = error;
}

void SetEndSignalsOwned(bool owned) {
    if (owned) {
        // The guard saved our handlers as its "before" and gives them back itself.
        gInstalled = false;
        gOwned = true;
        return;
    }
    gOwned = false;
    if (gMarked > 0) Install();
}

void IgnoreFileSizeSignal() {
    static bool done = false;
    if (done) return;
    done = true;
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace kalviron
