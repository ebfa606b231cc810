// SPDX-License-Identifier: MIT
#include "kalviron/framework/terminal/tty/terminfo_padding.h"

#include <algorithm>

namespace kalviron {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A delay marker at the start of `s` ("$<" tenths-of-a-millisecond digits, then `*` and `/` in
// any order, then ">"): its length, its delay in tenths of a millisecond and its flags; 0 when
// `s` does not start with one.
struct Marker {
    std::size_t Length = 0;
    long Tenths = 0;
    bool Proportional = false;
    bool Mandatory = false;
};

Marker ReadMarker(std::string_view s) {
    Marker m;
    if (s.size() < 4 || s[0] != '$' || s[1] != '<') return m;
    std::size_t i = 2;
    if (!IsDigit(s[i]) && s[i] != '.') return m;
    long whole = 0;
    for (; i < s.size() && IsDigit(s[i]); ++i) whole = std::min(whole * 10 + (s[i] - '0'), 100000L);
    long tenth = 0;
    if (i < s.size() && s[i] == '.') {
        ++i;
        if (i < s.size() && IsDigit(s[i])) tenth = s[i++] - '0';
        while (i < s.size() && IsDigit(s[i])) ++i;  // finer than a tenth: ignored
    }
    for (; i < s.size() && (s[i] == '*' || s[i] == '/'); ++i) {
        (s[i] == '*' ? m.Proportional : m.Mandatory) = true;
    }
    if (i >= s.size() || s[i] != '>') return Marker{};
    m.Length = i + 1;
    m.Tenths = whole * 10 + tenth;
    return m;
}

}  // namespace

std::string ExpandPadding(std::string_view s, const TPadding& p) {
    const bool padNormally = !p.XonXoff && p.PaddingBaud > 0 && p.Baud >= p.PaddingBaud;
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const Marker m = ReadMarker(s.substr(i));
        if (m.Length == 0) {
            out.push_back(s[i++]);
            continue;
        }
        i += m.Length;
        if (p.NoPadChar || p.Baud <= 0 || !(m.Mandatory || padNormally)) continue;
        long tenths = m.Tenths;
        if (m.Proportional) tenths *= std::max(p.AffectedLines, 1);
        // A byte takes about nine bit times on the line (start bit, eight data bits).
        const long count = tenths * p.Baud / (9 * 10000L);
        out.append(static_cast<std::size_t>(std::min(count, 4096L)), p.PadChar);
    }
    return out;
}

}  // namespace kalviron
