// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kalviron/framework/terminal/cp437.h"
#include "kalviron/framework/terminal/event.h"
#include "kalviron/framework/terminal/t_point.h"

namespace kalviron {

// A mouse report as the terminal sent it; the terminal class turns these into mouse events
// (held buttons, double clicks, auto-repeat).
struct TMouseReport {
    enum class Action : std::uint8_t { Press, Release, Motion, WheelUp, WheelDown };
    Action Kind = Action::Press;
    std::uint8_t Button = 0;  // one mb* bit; 0 for a release that does not say which, or none held
    TPoint Where;             // zero-based column and row
    std::uint8_t ShiftState = 0;
};

// One piece of decoded input: a key (an evKeyDown event), a paste (an evPaste event, in Key as
// well) or a mouse report.
struct TDecodedInput {
    enum class Type : std::uint8_t { Key, Mouse, Paste };
    Type Kind = Type::Key;
    TEvent Key;
    TMouseReport Mouse;
};

// Turns the bytes a terminal sends into PC key codes and mouse reports, one byte at a time, with
// no knowledge of the terminal itself (so it is tested without one).
//
// Understood: printable text (UTF-8, or Latin-1 when the locale is not UTF-8) as CP437
// characters with the scan code of their key, a character with no CP437 form as kbForeignChar
// (so the view it meets can refuse it), each with its character in KeyDown.Unicode (for the views
// that hold any script; an Alt+letter carries none); Enter (13), Ctrl+Enter (10), Tab, Backspace
// (127 and 8), Ctrl+letter; Esc; Alt+key sent as Esc followed by the key (Alt with a non-ASCII
// letter: the letter with the Alt shift state); the cursor and editing keys and F1 to F12 in their
// CSI forms (ESC [ A, ESC [ 1;5C, ESC [ 3~, ESC [ 11~, ESC [ 1;2P, rxvt's ESC [ 2$ and ESC [ a),
// SS3 forms (ESC O A, ESC O P, ESC O 2P, keypad ESC O p..y) and the Linux console's ESC [ [ A;
// Shift+Tab (ESC [ Z); mouse reports in the SGR form (ESC [ < b ; x ; y M or m) and the older
// ESC [ M b x y form. Sequences that mean nothing here are swallowed whole, never passed on as
// text.
//
// A bracketed paste (ESC [ 200 ~, the text, ESC [ 201 ~; the terminal sends it so once asked to)
// is one paste event: the text converted as typed text is, its control characters (line ends,
// tabs, Esc) left out; a character with no CP437 form, or text beyond kMaxPaste, makes it
// Incomplete. Its Utf8 holds the text as it came, line ends (CR, LF or CR LF) as "\n", tabs
// kept, other control characters left out, up to kMaxPasteUtf8 bytes (beyond: Utf8Cut). Nothing
// in a paste is ever taken for a key.
//
// An Esc is ambiguous until the next byte: the decoder holds it (Pending()) and the caller, when
// its Esc delay passes with no further byte, calls Expire(), which makes it a plain Esc (and a
// held ESC O Alt+O); an unfinished sequence is then dropped. A paste is pending until its end
// comes; Expire() ends it with what came so far (the caller waits longer for that: InPaste()).
class KeyDecoder {
  public:
    // More than any input line holds, so a longer paste is refused, not cut.
    static constexpr std::size_t kMaxPaste = 4096;
    // What an editor takes at once.
    static constexpr std::size_t kMaxPasteUtf8 = std::size_t{16} << 20;

    explicit KeyDecoder(bool utf8 = true) : utf8_(utf8) {}

    void Feed(std::uint8_t byte, std::vector<TDecodedInput>& out);
    void Feed(std::string_view bytes, std::vector<TDecodedInput>& out);
    bool Pending() const { return state_ != State::Ground || text_.Pending(); }
    bool InPaste() const { return state_ == State::Paste; }
    void Expire(std::vector<TDecodedInput>& out);

  private:
    enum class State : std::uint8_t { Ground, Esc, Csi, CsiLinux, Ss3, X10Mouse, Overflow, Paste };

    void Ground(std::uint8_t b, std::vector<TDecodedInput>& out);
    void AfterEsc(std::uint8_t b, std::vector<TDecodedInput>& out);
    void InCsi(std::uint8_t b, std::vector<TDecodedInput>& out);
    void InSs3(std::uint8_t b, std::vector<TDecodedInput>& out);
    void InX10Mouse(std::uint8_t b, std::vector<TDecodedInput>& out);
    void FinishCsi(std::uint8_t final, std::vector<TDecodedInput>& out);
    void Text(std::uint8_t b, std::vector<TDecodedInput>& out);
    void StartPaste();
    void InPaste(std::uint8_t b, std::vector<TDecodedInput>& out);
    void PasteEndWasText();
    void PasteByte(std::uint8_t b);
    void PasteUtf8(char32_t ch);
    void EndPaste(std::vector<TDecodedInput>& out);
    void Restart() {
        state_ = State::Ground;
        params_.clear();
    }

    bool utf8_;
    State state_ = State::Ground;
    std::string params_;  // parameter and intermediate bytes of the sequence being read
    Utf8Decoder text_;
    bool altText_ = false;  // the character being decoded came right after an Esc
    // The paste being read: its text so far, whether some was lost, and how much of its end
    // marker has come.
    std::string paste_;
    bool pasteIncomplete_ = false;
    std::size_t pasteEndSeen_ = 0;
    std::string pasteUtf8_;
    bool pasteUtf8Cut_ = false;
    bool pasteAfterCr_ = false;  // the last character pasted was CR
};

}  // namespace kalviron
