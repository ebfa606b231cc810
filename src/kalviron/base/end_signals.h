// SPDX-License-Identifier: MIT
#pragma once

#include <signal.h>

#include <string>

namespace kalviron {

// What an end signal (TERM, HUP, INT) does to the files a process is writing: it removes them,
// then ends the process as it would have. The handlers are in place only while such a file
// exists, so a process that writes nothing installs none; a signal ignored before (nohup) stays
// ignored. While the terminal guard owns the end signals, it calls RemoveFilesBeingWrittenNow
// itself before it ends the process, and nothing here installs a handler.

// Marks one file, from its creation until it is renamed into place or removed.
class RemovedAtEndSignal {
  public:
    explicit RemovedAtEndSignal(const std::string& path);
    ~RemovedAtEndSignal();
    RemovedAtEndSignal(const RemovedAtEndSignal&) = delete;
    RemovedAtEndSignal& operator=(const RemovedAtEndSignal&) = delete;

    // The file is no longer ours to remove (renamed into place, or removed).
    void Release();

  private:
    int slot_ = -1;  // -1: unmarked (released, or more files at once than ever happens)
};

// Holds the end signals back while it lives; one that comes meanwhile is delivered at its end.
// A file is made and marked, or renamed and unmarked, under it: no signal comes between.
class EndSignalsHeld {
  public:
    EndSignalsHeld();
    ~EndSignalsHeld();
    EndSignalsHeld(const EndSignalsHeld&) = delete;
    EndSignalsHeld& operator=(const EndSignalsHeld&) = delete;

  private:
    sigset_t before_{};
};

// Removes every marked file. Async-signal-safe.
void RemoveFilesBeingWrittenNow();

// The terminal guard takes the end signals while it runs (true) and gives them back (false).
void SetEndSignalsOwned(bool owned);

// A write beyond the file-size limit fails with EFBIG instead of ending the process by SIGXFSZ.
// Called before anything is written to a file (the writers here call it themselves): only the
// first call does anything, so a run that writes nothing never pays for it.
void IgnoreFileSizeSignal();

}  // namespace kalviron
