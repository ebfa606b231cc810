// SPDX-License-Identifier: MIT
#include "kalviron/base/temporary_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>
#include <set>
#include <string_view>

namespace kalviron {

namespace {

constexpr std::string_view kPrefix = ".kalviron-";
constexpr std::size_t kSuffixLength = 6;
constexpr std::string_view kSuffixCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// The names the signal handlers remove. A slot is taken and given back by the program alone;
// `armed` says that the handler may remove what `path` names. A name with this process's id in
// it is this process's or no one's, so it may be removed while the file is being made or after
// it was renamed away.
struct Slot {
    std::atomic<bool> armed{false};
    bool taken = false;
    std::array<char, PATH_MAX> path{};
};
std::array<Slot, 4> gSlots;

Slot* TakeSlot() {
    for (Slot& slot : gSlots) {
        if (!slot.taken) {
            slot.taken = true;
            return &slot;
        }
    }
    return nullptr;  // more files at once than ever happens: these go unguarded
}

void Arm(Slot* slot, const std::string& path) {
    if (slot == nullptr) return;
    slot->armed = false;
    if (path.size() >= slot->path.size()) return;  // no such file can be made either
    std::memcpy(slot->path.data(), path.c_str(), path.size() + 1);
    slot->armed = true;
}

void GiveBack(Slot* slot) {
    if (slot == nullptr) return;
    slot->armed = false;
    slot->taken = false;
}

Slot* SlotOf(const std::string& path) {
    for (Slot& slot : gSlots) {
        if (slot.taken && path == slot.path.data()) return &slot;
    }
    return nullptr;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string Suffix() {
    std::array<unsigned char, kSuffixLength> bytes{};
    if (::getrandom(bytes.data(), bytes.size(), GRND_NONBLOCK) !=
        static_cast<ssize_t>(bytes.size())) {
        // The name needs only to differ from this process's other names.
        static unsigned counter = 0;
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        unsigned long mix = static_cast<unsigned long>(now.tv_nsec) ^
                            (static_cast<unsigned long>(++counter) * 2654435761UL);
        for (unsigned char& b : bytes) {
            b = static_cast<unsigned char>(mix);
            mix = mix / 251 + 7UL * b;
        }
    }
    std::string suffix;
    for (unsigned char b : bytes) suffix += kSuffixCharacters[b % kSuffixCharacters.size()];
    return suffix;
}

// Removes from `folder` the temporary files of processes that are gone, once per folder and
// process. A process that exists (kill answers, or refuses: another user's) keeps its files.
void RemoveLeftovers(const std::string& folder) {
    static std::set<std::string> swept;
    if (!swept.insert(folder).second) return;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    const int fd = ::dirfd(dir);
    const pid_t self = ::getpid();
    while (const dirent* entry = ::readdir(dir)) {
        const long owner = TemporaryFileOwner(entry->d_name);
        if (owner <= 0 || owner == self) continue;
        if (::kill(static_cast<pid_t>(owner), 0) == 0 || errno != ESRCH) continue;
        struct stat info {};
        if (::fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode)) {
            continue;
        }
        ::unlinkat(fd, entry->d_name, 0);
    }
    ::closedir(dir);
}

void OnEndSignal(int sig) {
    RemoveTemporaryFilesNow();
    // Ends the process as the signal would have: it is delivered again once this returns.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

}  // namespace

int CreateTemporaryFileBeside(const std::string& file, std::string& path) {
    const std::string folder = FolderOf(file);
    const std::string stem = folder + "/" + std::string(kPrefix) + std::to_string(::getpid()) + "-";
    Slot* slot = TakeSlot();
    int error = EEXIST;
    // A name of this process's id is taken only by a file that a process of the same id left.
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        const std::string candidate = stem + Suffix();
        Arm(slot, candidate);
        const int fd =
            ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
        if (fd >= 0) {
            path = candidate;
            RemoveLeftovers(folder);
            return fd;
        }
        error = errno;
    }
    GiveBack(slot);
    errno = error;
    return -1;
}

bool RenameTemporaryFile(const std::string& path, const std::string& target, bool replace) {
    int result = 0;
    if (replace) {
        result = ::rename(path.c_str(), target.c_str());
    } else {
        result = ::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
        if (result != 0 && (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP)) {
            // A file system without that rename (NFS): a new link is made only where no name is.
            result = ::link(path.c_str(), target.c_str());
            if (result == 0) ::unlink(path.c_str());
        }
    }
    if (result != 0) return false;
    GiveBack(SlotOf(path));
    return true;
}

void RemoveTemporaryFile(const std::string& path) {
    const int error = errno;
    ::unlink(path.c_str());
    GiveBack(SlotOf(path));
    errno = error;
}

void ProtectFileWrites() {
    std::signal(SIGXFSZ, SIG_IGN);
    for (const int sig : {SIGTERM, SIGHUP, SIGINT}) {
        struct sigaction old {};
        if (::sigaction(sig, nullptr, &old) != 0) continue;
        if (!(old.sa_flags & SA_SIGINFO) && old.sa_handler == SIG_IGN) continue;  // nohup
        struct sigaction action {};
        action.sa_handler = OnEndSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(sig, &action, nullptr);
    }
}

void RemoveTemporaryFilesNow() {
    const int error = errno;
    for (Slot& slot : gSlots) {
        if (slot.armed) ::unlink(slot.path.data());
    }
    errno = error;
}

long TemporaryFileOwner(const std::string& name) {
    if (!name.starts_with(kPrefix)) return 0;
    const std::size_t digits = name.find('-', kPrefix.size());
    if (digits == std::string::npos || digits == kPrefix.size() || digits - kPrefix.size() > 9 ||
        name.size() != digits + 1 + kSuffixLength) {
        return 0;
    }
    long pid = 0;
    for (std::size_t i = kPrefix.size(); i < digits; ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        pid = pid * 10 + (name[i] - '0');
    }
    for (std::size_t i = digits + 1; i < name.size(); ++i) {
        if (kSuffixCharacters.find(name[i]) == std::string_view::npos) return 0;
    }
    return pid;
}

}  // namespace kalviron
