// SPDX-License-Identifier: MIT
#include "kalviron/framework/terminal/tty/key_decoder.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "kalviron/framework/terminal/keys.h"
#include "kalviron/framework/terminal/tty/key_sequences.h"

namespace kalviron {

// The meanings of the sequences' parts, read by the decoder's states below.
using namespace key_sequence_detail;

namespace {

constexpr std::uint8_t kEsc = 0x1B;
constexpr std::size_t kMaxParams = 32;  // longer sequences are nobody's keys: swallowed
constexpr int kPasteStart = 200;        // ESC [ 200 ~
constexpr std::string_view kPasteEnd = "\033[201~";

// Control characters of the terminal's text: C0, DEL and C1. A paste leaves them out.
bool IsControl(char32_t ch) {
    return ch < 0x20 || (ch >= 0x7F && ch <= 0x9F);
}

// A key typed as text carries its character too, for the views that hold text of any script.
TDecodedInput TextKey(std::uint16_t code, char32_t ch) {
    TDecodedInput in = KeyInput(code);
    in.Key.KeyDown.Unicode = ch;
    return in;
}

}  // namespace

void KeyDecoder::Feed(std::string_view bytes, std::vector<TDecodedInput>& out) {
    for (char c : bytes) Feed(static_cast<std::uint8_t>(c), out);
}

void KeyDecoder::Feed(std::uint8_t b, std::vector<TDecodedInput>& out) {
    switch (state_) {
        case State::Ground:
            Ground(b, out);
            return;
        case State::Esc:
            AfterEsc(b, out);
            return;
        case State::X10Mouse:
            InX10Mouse(b, out);
            return;
        case State::Paste:
            InPaste(b, out);
            return;
        default:
            break;
    }
    // Inside a sequence: a control or non-ASCII byte means it was cut short; drop it and take the
    // byte afresh (an Esc starts the next sequence).
    if (b < 0x20 || b >= 0x7F) {
        Restart();
        Ground(b, out);
        return;
    }
    switch (state_) {
        case State::Csi:
            InCsi(b, out);
            break;
        case State::Ss3:
            InSs3(b, out);
            break;
        case State::CsiLinux:
            Restart();
            if (b >= 'A' && b <= 'E') out.push_back(FunctionKey(b - 'A' + 1, 0));
            break;
        case State::Overflow:
            if (b >= 0x40) Restart();
            break;
        default:
            break;
    }
}

void KeyDecoder::Expire(std::vector<TDecodedInput>& out) {
    if (state_ == State::Paste) {
        PasteEndWasText();
        EndPaste(out);  // its end was lost: what came is still the paste
        return;
    }
    if (state_ == State::Esc) out.push_back(KeyInput(kbEsc));
    if (state_ == State::Ss3 && params_.empty()) out.push_back(KeyInput(kbAltO, kbAltShift));
    Restart();
    text_.Reset();
    altText_ = false;
}

void KeyDecoder::Ground(std::uint8_t b, std::vector<TDecodedInput>& out) {
    if (b >= 0x80) {
        Text(b, out);
        return;
    }
    text_.Reset();  // an ASCII byte ends any unfinished multi-byte character
    altText_ = false;
    switch (b) {
        case kEsc:
            state_ = State::Esc;
            return;
        case 13:
            out.push_back(KeyInput(kbEnter));
            return;
        case 10:
            out.push_back(KeyInput(kbCtrlEnter, kbCtrlShift));
            return;
        case 9:
            out.push_back(KeyInput(kbTab));
            return;
        case 8:
        case 127:
            out.push_back(KeyInput(kbBack));
            return;
        case 0:
            return;  // Ctrl+Space: no PC key
        case 28:
            out.push_back(KeyInput(0x2B1C, kbCtrlShift));  // Ctrl+backslash
            return;
        case 29:
            out.push_back(KeyInput(0x1B1D, kbCtrlShift));  // Ctrl+]
            return;
        case 30:
            out.push_back(KeyInput(0x071E, kbCtrlShift));  // Ctrl+^
            return;
        case 31:
            out.push_back(KeyInput(0x0C1F, kbCtrlShift));  // Ctrl+_
            return;
        default:
            break;
    }
    if (b < 0x20) {  // Ctrl+letter: the letter's scan code, character 1 to 26
        out.push_back(
            KeyInput(static_cast<std::uint16_t>(
                         (KeyCodeOfChar(static_cast<std::uint8_t>('a' + b - 1)) & 0xFF00) | b),
                     kbCtrlShift));
        return;
    }
    out.push_back(TextKey(CharKey(b), b));
}

void KeyDecoder::Text(std::uint8_t b, std::vector<TDecodedInput>& out) {
    char32_t ch = b;  // Latin-1 when the terminal does not speak UTF-8
    if (utf8_) {
        if (text_.Pending() && !Utf8Decoder::IsContinuation(b))
            altText_ = false;  // the Alt one was cut short
        const Utf8Decoder::Step step = text_.Feed(b, ch);
        if (step == Utf8Decoder::Step::Pending) return;
        if (step == Utf8Decoder::Step::Invalid) {
            altText_ = false;
            return;
        }
    }
    const bool alt = std::exchange(altText_, false);
    const auto c = UnicodeToCp437(ch);
    if (!c) {
        // C1 controls are no text; any other character is typed, only not ours to hold.
        if (ch < 0x80 || ch > 0x9F) out.push_back(TextKey(kbForeignChar, ch));
        return;
    }
    // A glyph of a control code (a typed smiling face is byte 1) has no key of its own: without
    // a scan code it cannot pass for Ctrl+A.
    const bool controlGlyph = *c < 0x20 || *c == 0x7F;
    if (controlGlyph) {
        out.push_back(TextKey(std::uint16_t{*c}, ch));
        return;
    }
    // Alt+Ö has no PC key code: the letter with the Alt shift state, which hot keys answer.
    if (alt) {
        out.push_back(KeyInput(CharKey(*c), kbAltShift));
        return;
    }
    out.push_back(TextKey(CharKey(*c), ch));
}

void KeyDecoder::AfterEsc(std::uint8_t b, std::vector<TDecodedInput>& out) {
    state_ = State::Ground;
    if (b == '[') {
        state_ = State::Csi;
        return;
    }
    if (b == 'O') {
        state_ = State::Ss3;
        return;
    }
    if (b == kEsc) {  // Esc pressed twice: the first is a plain Esc
        out.push_back(KeyInput(kbEsc));
        state_ = State::Esc;
        return;
    }
    if (const std::uint16_t alt = GetAltCode(static_cast<char>(b))) {
        out.push_back(KeyInput(alt, kbAltShift));
        return;
    }
    switch (b) {
        case '-':
            out.push_back(KeyInput(0x8200, kbAltShift));
            return;
        case '=':
            out.push_back(KeyInput(0x8300, kbAltShift));
            return;
        case 8:
        case 127:
            out.push_back(KeyInput(kbAltBack, kbAltShift));
            return;
        case 9:
            out.push_back(KeyInput(0xA500, kbAltShift));  // Alt+Tab
            return;
        case 13:
            out.push_back(KeyInput(0x1C00, kbAltShift));  // Alt+Enter
            return;
        default:
            break;
    }
    if (b >= 0x80) {  // Alt with a non-ASCII character: the character, with the Alt state
        altText_ = true;
        Ground(b, out);
        return;
    }
    if (b >= 1 && b <= 26) {  // Ctrl+Alt+letter: the Ctrl key, with both shifts
        std::vector<TDecodedInput> ctrl;
        Ground(b, ctrl);
        for (auto& d : ctrl) {
            d.Key.KeyDown.ShiftState |= kbAltShift;
            out.push_back(d);
        }
    }
}

void KeyDecoder::InCsi(std::uint8_t b, std::vector<TDecodedInput>& out) {
    if (b == '[' && params_.empty()) {
        state_ = State::CsiLinux;
        return;
    }
    if (b == 'M' && params_.empty()) {  // the older mouse report: three raw bytes follow
        state_ = State::X10Mouse;
        return;
    }
    // rxvt ends Shift+editing keys with '$', which is otherwise an intermediate byte.
    const bool rxvtShift =
        b == '$' && !params_.empty() &&
        std::all_of(params_.begin(), params_.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (b >= 0x40 || rxvtShift) {
        FinishCsi(b, out);
        return;
    }
    params_.push_back(static_cast<char>(b));
    if (params_.size() > kMaxParams) state_ = State::Overflow;
}

void KeyDecoder::FinishCsi(std::uint8_t final, std::vector<TDecodedInput>& out) {
    const Params p = ParseParams(params_);
    Restart();
    if (p.Odd) return;
    if (p.Marker == '<') {
        TDecodedInput d;
        if ((final == 'M' || final == 'm') && p.Count == 3 &&
            MouseInput(p.Get(0, -1), p.Get(1, 1), p.Get(2, 1), final == 'm', d)) {
            out.push_back(d);
        }
        return;
    }
    if (p.Marker != 0) return;
    const std::uint8_t shift = ShiftOfModifier(p.Get(1, 1));
    if (final == 'Z' && p.Count == 0) {
        out.push_back(KeyInput(kbShiftTab, kbShift));
    } else if (const NamedKey* k = CursorNamed(final); k && p.Get(0, 1) == 1) {
        out.push_back(Named(*k, shift));
    } else if (final >= 'P' && final <= 'S' && p.Get(0, 1) == 1) {
        out.push_back(FunctionKey(final - 'P' + 1, shift));
    } else if (final >= 'a' && final <= 'd' && p.Count == 0) {  // rxvt: Shift+arrow
        out.push_back(Named(RxvtArrow(final), kbShift));
    } else if (final == '~' || final == '$' || final == '^' || final == '@') {
        std::uint8_t s = shift;
        if (final == '$') s = kbShift;
        if (final == '^') s = kbCtrlShift;
        if (final == '@') s = kbCtrlShift | kbShift;
        const int n = p.Get(0, 0);
        if (final == '~' && n == kPasteStart && p.Count == 1) {
            StartPaste();
        } else if (const NamedKey* named = TildeNamed(n)) {
            out.push_back(Named(*named, s));
        } else if (const int f = TildeFunction(n)) {
            out.push_back(FunctionKey(f, s));
        }
    }
    // Anything else (focus reports, answers to queries, keys of no PC form) is swallowed.
}

void KeyDecoder::InSs3(std::uint8_t b, std::vector<TDecodedInput>& out) {
    if ((b >= '0' && b <= '9') || b == ';') {
        params_.push_back(static_cast<char>(b));
        if (params_.size() > kMaxParams) state_ = State::Overflow;
        return;
    }
    const Params p = ParseParams(params_);
    Restart();
    // Modifiers come as ESC O 2 P or ESC O 1;2 P.
    const std::uint8_t shift = ShiftOfModifier(p.Count == 2 ? p.Get(1, 1) : p.Get(0, 1));
    if (b >= 'P' && b <= 'S') {
        out.push_back(FunctionKey(b - 'P' + 1, shift));
    } else if (const NamedKey* k = CursorNamed(b)) {
        out.push_back(Named(*k, shift));
    } else if (b == 'M') {
        out.push_back(KeyInput(kbEnter, shift));
    } else if (b >= 'a' && b <= 'd') {  // rxvt: Ctrl+arrow
        out.push_back(Named(RxvtArrow(b), kbCtrlShift));
    } else if (b >= 'j' && b <= 'y') {  // the keypad in application mode
        out.push_back(KeyInput(CharKey(static_cast<std::uint8_t>("*+,-./0123456789"[b - 'j']))));
    } else if (b == 'X') {
        out.push_back(KeyInput(CharKey('=')));
    }
}

void KeyDecoder::InX10Mouse(std::uint8_t b, std::vector<TDecodedInput>& out) {
    params_.push_back(static_cast<char>(b));
    if (params_.size() < 3) return;
    auto value = [this](std::size_t i) { return static_cast<std::uint8_t>(params_[i]) - 32; };
    TDecodedInput d;
    const bool ok = MouseInput(value(0), value(1), value(2), false, d);
    Restart();
    if (ok) out.push_back(d);
}

void KeyDecoder::StartPaste() {
    state_ = State::Paste;
    paste_.clear();
    pasteIncomplete_ = false;
    pasteUtf8_.clear();
    pasteUtf8Cut_ = false;
    pasteAfterCr_ = false;
    pasteEndSeen_ = 0;
    text_.Reset();
    altText_ = false;
}

void KeyDecoder::InPaste(std::uint8_t b, std::vector<TDecodedInput>& out) {
    if (b == static_cast<std::uint8_t>(kPasteEnd[pasteEndSeen_])) {
        if (++pasteEndSeen_ == kPasteEnd.size()) EndPaste(out);
        return;
    }
    PasteEndWasText();
    if (b == kEsc) {
        pasteEndSeen_ = 1;
        return;
    }
    PasteByte(b);
}

// What came of the end marker is text after all, but for its Esc, a control character.
void KeyDecoder::PasteEndWasText() {
    if (pasteEndSeen_ == 0) return;
    const std::string_view seen = kPasteEnd.substr(1, pasteEndSeen_ - 1);
    pasteEndSeen_ = 0;
    for (char c : seen) PasteByte(static_cast<std::uint8_t>(c));
}

void KeyDecoder::PasteByte(std::uint8_t b) {
    char32_t ch = b;  // Latin-1 when the terminal does not speak UTF-8
    if (utf8_) {
        if (b < 0x80) {
            text_.Reset();  // an ASCII byte ends any unfinished multi-byte character
        } else if (text_.Feed(b, ch) != Utf8Decoder::Step::Done) {
            return;
        }
    }
    PasteUtf8(ch);
    if (IsControl(ch)) return;
    const auto c = UnicodeToCp437(ch);
    if (!c || paste_.size() >= kMaxPaste) {
        pasteIncomplete_ = true;
        return;
    }
    paste_.push_back(static_cast<char>(*c));
}

// Terminals send a pasted line end as CR; CR LF and LF come from some. Each is one "\n".
void KeyDecoder::PasteUtf8(char32_t ch) {
    const bool afterCr = std::exchange(pasteAfterCr_, ch == '\r');
    if (ch == '\n' && afterCr) return;
    if (IsControl(ch) && ch != '\r' && ch != '\n' && ch != '\t') return;
    if (pasteUtf8_.size() + 4 > kMaxPasteUtf8) {
        pasteUtf8Cut_ = true;
        return;
    }
    AppendUtf8(pasteUtf8_, ch == '\r' ? U'\n' : ch);
}

void KeyDecoder::EndPaste(std::vector<TDecodedInput>& out) {
    TDecodedInput d;
    d.Kind = TDecodedInput::Type::Paste;
    d.Key = TEvent::Pasted(std::move(paste_), pasteIncomplete_);
    d.Key.Paste.Utf8 = std::move(pasteUtf8_);
    d.Key.Paste.Utf8Cut = pasteUtf8Cut_;
    out.push_back(std::move(d));
    pasteUtf8_.clear();
    pasteUtf8Cut_ = false;
    pasteAfterCr_ = false;
    paste_.clear();
    pasteIncomplete_ = false;
    pasteEndSeen_ = 0;
    text_.Reset();
    altText_ = false;
    Restart();
}

}  // namespace kalviron
