// SPDX-License-Identifier: MIT
#include "kalviron/base/full_io.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

namespace kalviron {

namespace {

// Both ends of a pipe, closed at the end.
struct Pipe {
    // The result is kept for the test to check, because gtest's ASSERT macros cannot be used in a
    // constructor.
    Pipe() { ok = ::pipe(fd) == 0; }
    ~Pipe() {
        CloseWriteEnd();
        if (fd[0] >= 0) ::close(fd[0]);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    void CloseWriteEnd() {
        if (fd[1] >= 0) ::close(fd[1]);
        // Marks the end as closed, so the destructor does not close the number again, which by
        // then could belong to another file.
        fd[1] = -1;
    }
    int fd[2] = {-1, -1};
    bool ok = false;
};

// Does nothing, but has to exist: the default action of SIGUSR1 ends the process, and an ignored
// signal would not interrupt the call.
void Ignore(int) {}

// A handler without SA_RESTART, so a blocked read or write gives EINTR; the old one put back.
class ScopedInterruptingSignal {
  public:
    explicit ScopedInterruptingSignal(int signal) : signal_(signal) {
        struct sigaction action = {};
        action.sa_handler = Ignore;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;
        ::sigaction(signal_, &action, &old_);
    }
    ~ScopedInterruptingSignal() { ::sigaction(signal_, &old_, nullptr); }
    ScopedInterruptingSignal(const ScopedInterruptingSignal&) = delete;
    ScopedInterruptingSignal& operator=(const ScopedInterruptingSignal&) = delete;

  private:
    int signal_;
    struct sigaction old_ = {};
};

TEST(FullIo, ReadGathersPiecesAndGoesOnAfterSignals) {
    Pipe p;
    ASSERT_TRUE(p.ok);
    // Installed before the writer starts, so no signal can arrive while the default action is
    // still in force.
    ScopedInterruptingSignal interrupting(SIGUSR1);
    // The signals are aimed at this thread. Sent to the process, they could be delivered to the
    // writer and interrupt nothing.
    const pthread_t reader = ::pthread_self();
    // The reader blocks on an empty pipe; signals interrupt it, then the text comes in pieces.
    std::thread writer([&] {
        // The pauses give the reader time to block again, so each signal should meet a read that
        // has gathered nothing yet.
        for (int i = 0; i < 3; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ::pthread_kill(reader, SIGUSR1);
        }
        // The pieces have 6, 6 and 7 bytes, which fill the buffer of 19 exactly, so ReadFully
        // returns without the write end being closed.
        for (const std::string piece : {"cache ", "config", "uration"}) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ASSERT_EQ(::write(p.fd[1], piece.data(), piece.size()),
                      static_cast<ssize_t>(piece.size()));
        }
    });
    char buffer[19] = {};
    // Starts at -1, so the 0 expected below must have been stored by the call.
    int error = -1;
    EXPECT_EQ(ReadFully(p.fd[0], buffer, sizeof buffer, &error), sizeof buffer);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(std::string(buffer, sizeof buffer), "cache configuration");
    writer.join();
}

TEST(FullIo, ReadStopsAtTheEndOfTheFileAndOnErrors) {
    Pipe p;
    ASSERT_TRUE(p.ok);
    ASSERT_EQ(::write(p.fd[1], "short", 5), 5);
    // Without this the read would block, waiting for the other 11 bytes of the buffer.
    p.CloseWriteEnd();
    char buffer[16] = {};
    int error = -1;
    EXPECT_EQ(ReadFully(p.fd[0], buffer, sizeof buffer, &error), 5u);
    EXPECT_EQ(error, 0) << "the end of the file is no error";
    EXPECT_EQ(std::string(buffer, 5), "short");

    EXPECT_EQ(ReadFully(-1, buffer, sizeof buffer, &error), 0u);
    EXPECT_EQ(error, EBADF);
    EXPECT_EQ(ReadFully(-1, buffer, sizeof buffer), 0u) << "the error may be left unasked";
}

TEST(FullIo, WriteDeliversMoreThanThePipeHoldsAndReportsErrors) {
    Pipe p;
    ASSERT_TRUE(p.ok);
    const std::string text(1 << 20, 'k');  // far more than a pipe holds at once
    std::string received;
    // The reader has to run beside the write, which would otherwise block for good once the pipe
    // was full.
    std::thread reader([&] {
        char buffer[4096];
        for (ssize_t n; (n = ::read(p.fd[0], buffer, sizeof buffer)) > 0;) {
            received.append(buffer, static_cast<std::size_t>(n));
        }
    });
    int error = -1;
    EXPECT_EQ(WriteFully(p.fd[1], text.data(), text.size(), &error), text.size());
    EXPECT_EQ(error, 0);
    // Must come before the join: the reader's loop ends only when read() returns 0, and that needs
    // the write end closed. After the join, the text can be compared without a lock.
    p.CloseWriteEnd();
    reader.join();
    EXPECT_EQ(received, text);

    EXPECT_EQ(WriteFully(-1, text.data(), 10, &error), 0u);
    EXPECT_EQ(error, EBADF);
}

}  // namespace

}  // namespace kalviron
