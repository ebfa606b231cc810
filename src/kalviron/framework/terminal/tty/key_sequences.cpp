// SPDX-License-Identifier: MIT
#include "kalviron/framework/terminal/tty/key_sequences.h"

#include <algorithm>
#include <utility>

#include "kalviron/framework/terminal/keys.h"

namespace kalviron {

namespace key_sequence_detail {

// Translates the parts of a terminal's escape sequences into PC key codes and mouse reports,
// keeping no state between calls. Parameter text is first split into numbers; a number or final
// byte then picks a key from constant tables, and the modifier number becomes shift bits. Key and
// shift bits together choose the code, which is wrapped as a key event. Mouse numbers take a
// separate path that can refuse a report.
TDecodedInput KeyInput(std::uint16_t code, std::uint8_t shift) {
    TDecodedInput d;
    d.Kind = TDecodedInput::Type::Key;
    d.Key = TEvent::Key(code, shift);
    return d;
}

// Keeps only the high byte of KeyCodeOfChar's result, the scan code, and puts `c` itself in the
// low byte.
std::uint16_t CharKey(std::uint8_t c) {
    return static_cast<std::uint16_t>((KeyCodeOfChar(c) & 0xFF00) | c);
}

// The parameter is one more than its bits, so 6 gives bits 5: Shift and Ctrl. Anything below 2,
// the -1 of an empty parameter included, means no modifier; Meta counts as Alt.
std::uint8_t ShiftOfModifier(int modifier) {
    if (modifier < 2) return 0;
    const int bits = modifier - 1;
    std::uint8_t shift = 0;
    if (bits & 1) shift |= kbShift;
    if (bits & (2 | 8)) shift |= kbAltShift;
    if (bits & 4) shift |= kbCtrlShift;
    return shift;
}

namespace {

// The cursor keys repeat their plain code in the Shift place, so Shift shows only in ShiftState;
// Ins and Del have Shift codes of their own. The lookups below hand out pointers to these
// constants, so they must outlive every call.
constexpr NamedKey kUp{kbUp, kbUp, 0x8D00, 0x9800};
constexpr NamedKey kDown{kbDown, kbDown, 0x9100, 0xA000};
constexpr NamedKey kRight{kbRight, kbRight, kbCtrlRight, 0x9D00};
constexpr NamedKey kLeft{kbLeft, kbLeft, kbCtrlLeft, 0x9B00};
constexpr NamedKey kHome{kbHome, kbHome, kbCtrlHome, 0x9700};
constexpr NamedKey kEnd{kbEnd, kbEnd, kbCtrlEnd, 0x9F00};
constexpr NamedKey kPgUp{kbPgUp, kbPgUp, kbCtrlPgUp, 0x9900};
constexpr NamedKey kPgDn{kbPgDn, kbPgDn, kbCtrlPgDn, 0xA100};
constexpr NamedKey kIns{kbIns, kbShiftIns, kbCtrlIns, 0xA200};
constexpr NamedKey kDel{kbDel, kbShiftDel, kbCtrlDel, 0xA300};

}  // namespace

TDecodedInput Named(const NamedKey& k, std::uint8_t shift) {
    std::uint16_t code = k.Plain;
    if (shift & kbCtrlShift) {
        code = k.Ctrl;
    } else if (shift & kbAltShift) {
        code = k.Alt;
    } else if (shift & kbShift) {
        code = k.Shift;
    }
    return KeyInput(code, shift);
}

TDecodedInput FunctionKey(int n, std::uint8_t shift) {
    const bool ctrl = (shift & kbCtrlShift) != 0;
    const bool alt = (shift & kbAltShift) != 0;
    const bool shifted = (shift & kbShift) != 0;
    int scan = 0;
    // Codes run on by key within a range: Ctrl+F5 is 0x5E + 4 = 0x62, giving 0x6200. F11 and F12
    // count from bases of their own: Shift+F12 is 0x87 + 1 = 0x88.
    if (n <= 10) {
        scan = (ctrl ? 0x5E : alt ? 0x68 : shifted ? 0x54 : 0x3B) + n - 1;
    } else {
        scan = (ctrl ? 0x89 : alt ? 0x8B : shifted ? 0x87 : 0x85) + n - 11;
    }
    return KeyInput(static_cast<std::uint16_t>(scan << 8), shift);
}

const NamedKey* TildeNamed(int n) {
    switch (n) {
        case 1:
        case 7:
            return &kHome;
        case 2:
            return &kIns;
        case 3:
            return &kDel;
        case 4:
        case 8:
            return &kEnd;
        case 5:
            return &kPgUp;
        case 6:
            return &kPgDn;
        default:
            return nullptr;
    }
}

int TildeFunction(int n) {
    // The numbers skip 16 and 22, so one subtraction can't give the key; those two end in 0.
    constexpr std::array<std::pair<int, int>, 12> kCodes{{{11, 1},
                                                          {12, 2},
                                                          {13, 3},
                                                          {14, 4},
                                                          {15, 5},
                                                          {17, 6},
                                                          {18, 7},
                                                          {19, 8},
                                                          {20, 9},
                                                          {21, 10},
                                                          {23, 11},
                                                          {24, 12}}};
    for (const auto& [code, key] : kCodes) {
        if (code == n) return key;
    }
    return 0;
}

const NamedKey* CursorNamed(std::uint8_t final) {
    switch (final) {
        case 'A':
            return &kUp;
        case 'B':
            return &kDown;
        case 'C':
            return &kRight;
        case 'D':
            return &kLeft;
        case 'H':
            return &kHome;
        case 'F':
            return &kEnd;
        default:
            return nullptr;
    }
}

const NamedKey& RxvtArrow(std::uint8_t final) {
    constexpr std::array<const NamedKey*, 4> kArrows = {&kUp, &kDown, &kRight, &kLeft};
    // The index is not checked: `final` must be 'a' to 'd'.
    return *kArrows[static_cast<std::size_t>(final - 'a')];
}

Params ParseParams(std::string_view text) {
    Params p;
    if (!text.empty() && text.front() >= '<' && text.front() <= '?') {
        p.Marker = text.front();
        text.remove_prefix(1);
    }
    if (text.empty()) return p;
    p.Count = 1;
    for (char c : text) {
        auto& v = p.Value[static_cast<std::size_t>(p.Count - 1)];
        if (c >= '0' && c <= '9') {
            // The first digit replaces the -1 of an empty place; the cap keeps a long run of
            // digits from overflowing int.
            v = std::min((v < 0 ? 0 : v) * 10 + (c - '0'), 99999);
        } else if (c == ';' && p.Count < static_cast<int>(p.Value.size())) {
            ++p.Count;
        } else {
            // The ';' before a fifth number lands here, and that number's digits then run on into
            // the fourth: 1;2;3;4;5 leaves 45 there, with Odd set.
            p.Odd = true;
        }
    }
    return p;
}

bool MouseInput(int b, int x, int y, bool release, TDecodedInput& d) {
    if (b < 0 || (b & 128)) return false;  // buttons 8 and up: none of ours
    TMouseReport r;
    r.Where = {std::max(x - 1, 0), std::max(y - 1, 0)};
    if (b & 4) r.ShiftState |= kbShift;
    if (b & 8) r.ShiftState |= kbAltShift;
    if (b & 16) r.ShiftState |= kbCtrlShift;
    constexpr std::uint8_t kButtons[4] = {mbLeftButton, mbMiddleButton, mbRightButton, 0};
    r.Button = kButtons[b & 3];
    if (b & 64) {
        if ((b & 3) > 1) return false;  // sideways scrolling
        r.Kind = (b & 3) == 0 ? TMouseReport::Action::WheelUp : TMouseReport::Action::WheelDown;
        r.Button = 0;
    } else if (b & 32) {
        // For example, 35 is motion with low bits 3: Button stays 0, which MouseTracker takes as
        // nothing held.
        r.Kind = TMouseReport::Action::Motion;
    } else if (release || r.Button == 0) {
        r.Kind = TMouseReport::Action::Release;
    } else {
        r.Kind = TMouseReport::Action::Press;
    }
    d.Kind = TDecodedInput::Type::Mouse;
    d.Mouse = r;
    return true;
}

}  // namespace key_sequence_detail

}  // namespace kalviron
