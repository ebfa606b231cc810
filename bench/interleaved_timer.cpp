// SPDX-License-Identifier: MIT
// Times whole processes, interleaved: each round runs every command once, in turn, so that a
// change of machine load falls on all of them alike. Prints the median and spread per command.
//
//   interleaved_timer ROUNDS WARMUP @LABEL NAME=VALUE... CMD ARGS... [-- @LABEL ...]...
//
// A command's leading @LABEL names it in the output; its NAME=VALUE words are added to its
// environment. Standard output and
// standard input of every command are /dev/null.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace kalviron {

namespace {

struct Command {
    std::string label;
    std::vector<std::string> args;
    std::vector<std::string> env;
    std::vector<double> micros;
};

double Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

double RunOnce(const Command& c, posix_spawn_file_actions_t* actions) {
    // Both arrays only borrow the strings of `c`, and each needs a closing null pointer to mark
    // its end.
    std::vector<char*> argv, envp;
    for (const auto& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const auto& e : c.env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = 0;
    const double start = Now();
    // `posix_spawn` takes `argv[0]` as a path and does not search PATH.
    if (posix_spawn(&pid, argv[0], actions, nullptr, argv.data(), envp.data()) != 0) {
        std::fprintf(stderr, "cannot run %s\n", argv[0]);
        std::exit(1);
    }
    int status = 0;
    // Waiting here keeps runs from overlapping, and the time covers process start and exit too.
    waitpid(pid, &status, 0);
    const double elapsed = Now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not end with code 0\n", c.label.c_str());
        std::exit(1);
    }
    return elapsed;
}

// Interpolates between neighbours of the sorted copy: for 10, 20, 30, 40 and q = 0.9, `pos` is
// 2.7, giving 30 * 0.3 + 40 * 0.7 = 37.
double Quantile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    const double pos = q * static_cast<double>(v.size() - 1);
    const auto i = static_cast<std::size_t>(pos);
    const double f = pos - static_cast<double>(i);
    return i + 1 < v.size() ? v[i] * (1 - f) + v[i + 1] * f : v[i];
}

}  // namespace

}  // namespace kalviron

using namespace kalviron;

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s ROUNDS WARMUP CMD... [-- CMD...]...\n", argv[0]);
        return 2;
    }
    const int rounds = std::atoi(argv[1]);
    const int warmup = std::atoi(argv[2]);
    std::vector<Command> commands(1);
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) {
            commands.emplace_back();
            continue;
        }
        Command& c = commands.back();
        // Only a command's first word can be a label; a later `@` word is an ordinary argument.
        if (c.args.empty() && c.env.empty() && c.label.empty() && argv[i][0] == '@') {
            c.label = argv[i] + 1;
        } else if (c.args.empty() && std::strchr(argv[i], '=') != nullptr) {
            // Once the program's name is taken, words with `=` go to its arguments instead.
            c.env.push_back(argv[i]);
        } else {
            c.args.push_back(argv[i]);
        }
    }
    for (Command& c : commands) {
        if (c.args.empty()) {
            std::fprintf(stderr, "a command is missing\n");
            return 2;
        }
        if (c.label.empty()) c.label = c.args[0];
        // The inherited variables follow the command's own, so a lookup that stops at the first
        // match finds the command's value.
        for (char** e = environ; *e != nullptr; ++e) c.env.push_back(*e);
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 2 is left alone, so the commands' error messages still appear.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);

    for (int r = 0; r < warmup + rounds; ++r) {
        for (Command& c : commands) {
            const double t = RunOnce(c, &actions);
            // With WARMUP 2 and ROUNDS 10, rounds 0 and 1 run untallied and 2 to 11 are kept.
            if (r >= warmup) c.micros.push_back(t);
        }
    }
    for (const Command& c : commands) {
        // The columns are the median, the 10th and the 90th percentile.
        std::printf("%10.1f %10.1f %10.1f   %s\n", Quantile(c.micros, 0.5), Quantile(c.micros, 0.1),
                    Quantile(c.micros, 0.9), c.label.c_str());
    }
    posix_spawn_file_actions_destroy(&actions);
    return 0;
}
