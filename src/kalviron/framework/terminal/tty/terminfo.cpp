// SPDX-License-Identifier: MIT
#include "kalviron/framework/terminal/tty/terminfo.h"

#include <algorithm>
#include <cstdint>

// The terminfo library only (no curses screen); its macros must not reach other headers.
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <term.h>

namespace kalviron {

namespace {

// The description made current, for the library's calls that read the current one.
class Current {
  public:
    // set_curterm returns the description it replaces, and the destructor puts that back. Objects
    // of this class can therefore nest, as when the Terminfo constructor calls Number, provided
    // they end in reverse order.
    explicit Current(TERMINAL* t) : previous_(set_curterm(t)) {}
    ~Current() { set_curterm(previous_); }
    Current(const Current&) = delete;
    Current& operator=(const Current&) = delete;

  private:
    TERMINAL* previous_;
};

}  // namespace

std::unique_ptr<Terminfo> Terminfo::Load(const std::string& type, int fd, int baud,
                                         std::string& error) {
    // setupterm changes the global cur_term, so the old value is kept, both to restore it and to
    // see whether a new description was really made.
    TERMINAL* previous = cur_term;
    int found = 0;
    // With a non-null third argument setupterm returns an error; with null it would print a
    // message and exit the program.
    const int status = setupterm(type.c_str(), fd, &found);
    // A cur_term equal to `previous` belongs to someone else; taking it would make ~Terminfo
    // delete a description still in use.
    if (status != OK || cur_term == nullptr || cur_term == previous) {
        set_curterm(previous);
        error = "unknown terminal type \"" + type + "\"";
        return nullptr;
    }
    TERMINAL* loaded = cur_term;
    set_curterm(previous);
    // The constructor is private, so make_unique cannot call it. The new object owns `loaded`.
    return std::unique_ptr<Terminfo>(new Terminfo(loaded, baud));
}

Terminfo::Terminfo(term* description, int baud) : description_(description) {
    const Current current(description_);
    padding_.Baud = baud;
    // A missing `pb` comes back as -1 and is stored as 0.
    padding_.PaddingBaud = std::max(Number("pb"), 0);
    padding_.XonXoff = Flag("xon");
    padding_.NoPadChar = Flag("npc");
    if (const char* pc = Raw("pad"); pc != nullptr && *pc != '\0') padding_.PadChar = *pc;
    if (const char* acsc = Raw("acsc")) {
        // acsc is a list of pairs, letter then byte: "lkqx" draws l with k and q with x. An odd
        // last character is dropped, and a repeated letter keeps its last byte.
        for (const char* p = acsc; p[0] != '\0' && p[1] != '\0'; p += 2) {
            const auto letter = static_cast<unsigned char>(p[0]);
            if (letter < lineDrawing_.size()) lineDrawing_[letter] = p[1];
        }
    }
}

Terminfo::~Terminfo() {
    // Deleting the current description would leave cur_term dangling, so it is cleared first.
    if (cur_term == description_) set_curterm(nullptr);
    del_curterm(description_);
}

const char* Terminfo::Raw(const char* name) const {
    const Current current(description_);
    const char* s = tigetstr(name);
    // A capability the description cancels comes back as the address -1.
    if (s == nullptr || reinterpret_cast<std::intptr_t>(s) == -1) return nullptr;
    return s;
}

std::string Terminfo::Ready(const char* s) const {
    return s == nullptr ? std::string() : ExpandPadding(s, padding_);
}

std::string Terminfo::String(const char* name) const {
    return Ready(Raw(name));
}

std::string Terminfo::Format(const char* name, int a) const {
    const char* s = Raw(name);
    if (s == nullptr) return {};
    const Current current(description_);
    // The result lies in a buffer the library reuses, so Ready makes a std::string of it at once.
    return Ready(tiparm(s, a));
}

std::string Terminfo::Format(const char* name, int a, int b) const {
    const char* s = Raw(name);
    if (s == nullptr) return {};
    const Current current(description_);
    return Ready(tiparm(s, a, b));
}

// A capability defined as an empty string counts as present here, although String returns the same
// empty text for it as for a missing one.
bool Terminfo::Has(const char* name) const {
    return Raw(name) != nullptr;
}

bool Terminfo::Flag(const char* name) const {
    const Current current(description_);
    // tigetflag gives 0 for an absent flag and -1 for a name that is no flag; both read as false.
    return tigetflag(name) > 0;
}

int Terminfo::Number(const char* name) const {
    const Current current(description_);
    const int n = tigetnum(name);
    // tigetnum also uses -2, for a name that is not numeric; callers see -1 for either case.
    return n >= 0 ? n : -1;
}

}  // namespace kalviron
