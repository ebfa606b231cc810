// SPDX-License-Identifier: MIT
#include "kalviron/framework/terminal/tty/terminal_profile.h"

#include <cwchar>
#include <cwctype>
#include <functional>
#include <string>

#include "kalviron/framework/terminal/tty/terminal_colors.h"

namespace kalviron {

namespace {

// An absent capability gives an empty function, which the writer's CachedFormat::Exists reports as
// missing. The lambda keeps only a reference to `t` and the pointer `name`, so `t` must outlive it
// and `name` should be a string literal.
std::function<std::string(int)> Format1(const Terminfo& t, const char* name) {
    if (!t.Has(name)) return nullptr;
    return [&t, name](int a) { return t.Format(name, a); };
}

// A byte the locale's character set prints as one character by itself: the terminal's
// line-drawing byte is sent only then (not, say, a CP437 byte in the ASCII-only C locale).
bool PrintableHere(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) return true;
    // btowc gives WEOF for a byte that is no whole character by itself, such as 0x80 and above in
    // a UTF-8 locale. A 0 byte converts but is not printable, so an empty line-drawing entry is
    // refused too.
    const std::wint_t w = std::btowc(byte);
    return w != WEOF && std::iswprint(w);
}

// Foreground, Background and Utf8 stay at their defaults here; MakeTerminalProfile sets them, the
// colours only once it knows the depth.
TTermCaps CapsOf(const Terminfo& t) {
    TTermCaps caps;
    caps.MoveTo = [&t](int row, int col) { return t.Format("cup", row, col); };
    caps.Right = Format1(t, "cuf");
    caps.Left = Format1(t, "cub");
    caps.Up = Format1(t, "cuu");
    caps.Down = Format1(t, "cud");
    caps.Column = Format1(t, "hpa");
    caps.CursorShape = Format1(t, "Ss");
    caps.Right1 = t.String("cuf1");
    caps.Left1 = t.String("cub1");
    caps.Up1 = t.String("cuu1");
    caps.Down1 = t.String("cud1");
    caps.CarriageReturn = t.String("cr");
    caps.CursorShapeReset = t.String("Se");
    caps.Reset = t.String("sgr0");
    caps.Clear = t.String("clear");
    caps.Bold = t.String("bold");
    caps.Dim = t.String("dim");
    caps.Reverse = t.String("rev");
    caps.Underline = t.String("smul");
    caps.AcsOn = t.String("smacs");
    caps.AcsOff = t.String("rmacs");
    caps.CursorHidden = t.String("civis");
    caps.CursorNormal = t.String("cnorm");
    caps.CursorVisible = t.String("cvvis");
    // These flags default to true in TTermCaps, so they are assigned even when absent: a terminal
    // without `am` must end up with false.
    caps.AutoMargin = t.Flag("am");
    caps.DelayedWrap = t.Flag("xenl");
    caps.MoveWithAttributes = t.Flag("msgr");
    return caps;
}

}  // namespace

TLookTable MakeLookTable(TColorDepth depth) {
    TLookTable looks{};
    for (int a = 0; a < 256; ++a) {
        const TTermAttr m = MapAttribute(static_cast<std::uint8_t>(a), depth);
        // The values go in by position and must follow the field order of TLook. At depth Eight,
        // 0x1E (foreground 14, background 1) becomes {3, 4, true, false, false, false}.
        looks[static_cast<std::size_t>(a)] = {m.Fg, m.Bg, m.Bold, m.Dim, m.Reverse, m.Underline};
    }
    return looks;
}

TTerminalProfile MakeTerminalProfile(const Terminfo& t, bool utf8, bool noColor) {
    TTermCaps caps = CapsOf(t);
    caps.Utf8 = utf8;
    TColorDepth depth = TColorDepth::None;
    if (!noColor && t.Has("setaf") && t.Has("setab")) {
        // Number gives -1 where `colors` is missing, which ColorDepthFor turns into None; the
        // colour strings then stay unset, matching looks that hold no colour numbers.
        depth = ColorDepthFor(true, t.Number("colors"));
        if (depth != TColorDepth::None) {
            caps.Foreground = Format1(t, "setaf");
            caps.Background = Format1(t, "setab");
        }
    }
    // Read before `caps` is moved into the writer below.
    const bool intensity = !caps.Bold.empty() || !caps.Dim.empty();
    const int colorMode = noColor ? 2 : ColorModeFor(depth, intensity);

    const Terminfo::LineDrawing& set = t.LineDrawingSet();
    const bool canSwitch = !caps.AcsOn.empty();
    const TGlyphTable glyphs = MakeGlyphTable(
        utf8, [](char32_t u) { return wcwidth(static_cast<wchar_t>(u)); },
        [&set, canSwitch](char letter) {
            const auto i = static_cast<unsigned char>(letter);
            // The size check must come before the indexing: the set has 128 entries, while a
            // letter taken as unsigned can reach 255.
            return canSwitch && i < set.size() && PrintableHere(set[i]) ? set[i] : '\0';
        });
    return {ScreenWriter(std::move(caps), glyphs, MakeLookTable(depth)), colorMode};
}

}  // namespace kalviron
