// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <memory>
#include <string>

#include "kalviron/framework/terminal/tty/terminfo_padding.h"

struct term;  // the terminal description as the terminfo library holds it

namespace kalviron {

// One terminal's description from the terminfo database, read once. Every string it gives is
// ready to send: parameters filled in and delay markers expanded as the terminal wants them.
class Terminfo {
  public:
    // The description of `type` for the terminal open on `fd`; nullptr, with a one-line reason
    // in `error`, when there is none. `baud` is the line's output speed (for padding), 0 if
    // unknown.
    static std::unique_ptr<Terminfo> Load(const std::string& type, int fd, int baud,
                                          std::string& error);
    ~Terminfo();
    Terminfo(const Terminfo&) = delete;
    Terminfo& operator=(const Terminfo&) = delete;

    // A string capability; empty where the terminal has none.
    std::string String(const char* name) const;
    // A string capability with its parameters; empty where the terminal has none.
    std::string Format(const char* name, int a) const;
    std::string Format(const char* name, int a, int b) const;
    bool Has(const char* name) const;
    bool Flag(const char* name) const;
    // A numeric capability; -1 where the terminal has none.
    int Number(const char* name) const;

    // The line-drawing set (acsc): for each VT100 letter, the byte the terminal draws it with
    // between smacs and rmacs; 0 where it has none.
    using LineDrawing = std::array<char, 128>;
    const LineDrawing& LineDrawingSet() const { return lineDrawing_; }

  private:
    Terminfo(::term* description, int baud);
    const char* Raw(const char* name) const;
    std::string Ready(const char* s) const;

    ::term* description_;
    TPadding padding_;
    LineDrawing lineDrawing_{};
};

}  // namespace kalviron
