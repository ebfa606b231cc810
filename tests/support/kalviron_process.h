// SPDX-License-Identifier: MIT
#pragma once

// Runs the built kalviron (or another program of the project) as a child process, as a user or
// a boot script would.

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/capabilities.h"
#include "support/temp_folder.h"

namespace kalviron {

struct KalvironRun {
    int exitCode = -1;  // -1: did not exit normally
    int signal = 0;     // the signal that ended it, if one did
    bool timedOut = false;
    bool setUpFailed = false;  // the child could not be given the conditions asked for
    std::string out;
    std::string err;
};

struct KalvironOptions {
    std::string binary;  // empty: the built kalviron, where the tests know it
    std::vector<std::string> args;
    std::string folder;            // current folder of the child
    std::vector<std::string> env;  // NAME=VALUE; sanitizer settings are passed on as well
    bool withoutPermissionOverrides = false;
    std::string notWritable;             // with the above: a file the child must be unable to write
    bool stdoutWithoutReader = false;    // stdout is a pipe whose reader has gone
    std::vector<int> closedDescriptors;  // of 0, 1 and 2: closed when the program starts
    // Resource limits of the child, as `ulimit` sets them (RLIMIT_FSIZE, RLIMIT_NOFILE, ...).
    std::vector<std::pair<int, rlim_t>> limits;
    std::string stdoutPath;  // stdout opened on this file (/dev/full, say) instead of captured
    // The user and group the child runs as (root only can give them); -1: this process's.
    uid_t runAsUser = static_cast<uid_t>(-1);
    gid_t runAsGroup = static_cast<gid_t>(-1);
};

inline KalvironRun RunKalviron(const KalvironOptions& options) {
    TempFolder capture;
    const std::string outPath = capture / "out", errPath = capture / "err";

    std::vector<std::string> env = options.env;
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
        if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
    }
#ifdef KALVIRON_BINARY
    const std::string binary = options.binary.empty() ? KALVIRON_BINARY : options.binary;
#else
    const std::string& binary = options.binary;  // the tests of the other programs name theirs
#endif
    std::vector<char*> argv{const_cast<char*>(binary.c_str())};
    for (const std::string& a : options.args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    // The reader goes before the child exists, so no write of it can ever find one.
    int pipeFds[2] = {-1, -1};
    if (options.stdoutWithoutReader) {
        if (::pipe(pipeFds) != 0) return {};
        ::close(pipeFds[0]);
    }

    const pid_t child = ::fork();
    if (child == 0) {
        // A session of its own, without a controlling terminal: the interactive program must
        // find no terminal to draw on, even when the tests run in one.
        ::setsid();
        const int out = options.stdoutWithoutReader ? pipeFds[1]
                        : !options.stdoutPath.empty()
                            ? ::open(options.stdoutPath.c_str(), O_WRONLY)
                            : ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int in = ::open("/dev/null", O_RDONLY);
        if (out < 0 || err < 0 || in < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 ||
            ::dup2(err, 2) < 0 || ::chdir(options.folder.c_str()) != 0) {
            ::_exit(125);
        }
        ::signal(SIGPIPE, SIG_DFL);
        // The program starts with the three standard descriptors alone, as from a shell.
        ::close_range(3, ~0u, 0);
        for (int fd : options.closedDescriptors) ::close(fd);
        for (const auto& [resource, value] : options.limits) {
            const rlimit limit{value, value};
            if (::setrlimit(resource, &limit) != 0) ::_exit(125);
        }
        if (options.runAsUser != static_cast<uid_t>(-1) &&
            (::setgroups(0, nullptr) != 0 || ::setgid(options.runAsGroup) != 0 ||
             ::setuid(options.runAsUser) != 0)) {
            ::_exit(125);
        }
        if (options.withoutPermissionOverrides &&
            (!DropPermissionOverrides() || !CannotOpenForWriting(options.notWritable))) {
            ::_exit(125);
        }
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(125);
    }
    if (options.stdoutWithoutReader) ::close(pipeFds[1]);

    KalvironRun run;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            run.timedOut = true;
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
    run.setUpFailed = run.exitCode == 125;
    run.out = ReadFile(outPath);
    run.err = ReadFile(errPath);
    return run;
}

}  // namespace kalviron
