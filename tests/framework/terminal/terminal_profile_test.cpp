// SPDX-License-Identifier: MIT
#include "kalviron/framework/terminal/tty/terminal_profile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "kalviron/framework/terminal/cp437.h"
#include "kalviron/framework/terminal/terminal.h"

namespace kalviron {

namespace {

std::unique_ptr<Terminfo> Load(const std::string& type) {
    std::string error;
    auto t = Terminfo::Load(type, STDERR_FILENO, 9600, error);
    EXPECT_NE(t, nullptr) << error;
    return t;
}

// A frame with every attribute and every byte, then a few changes and a visible cursor: what a
// session sends, in short.
std::string Session(ScreenWriter& w) {
    TScreenBuffer b({40, 8});
    for (int i = 0; i < 256; ++i) {
        b.At(i % 40, i / 40) = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i)};
    }
    std::string out;
    w.Frame(b, b.Size(), {{3, 3}, true, true}, out);
    b.At(20, 1) = {'x', 0x1F};
    b.At(2, 7) = {0xC4, 0x70};
    w.Frame(b, b.Size(), {{0, 7}, true, false}, out);
    w.Leave(out);
    return out;
}

TEST(TermProfile, NoDelayMarkerReachesTheTerminal) {
    for (const char* type : {"vt100", "vt102", "vt220", "ansi", "linux", "xterm-256color", "screen",
                             "tmux-256color"}) {
        SCOPED_TRACE(type);
        const auto t = Load(type);
        ASSERT_NE(t, nullptr);
        for (bool utf8 : {false, true}) {
            TTerminalProfile p = MakeTerminalProfile(*t, utf8, false);
            EXPECT_EQ(Session(p.Writer).find("$<"), std::string::npos);
        }
        for (const char* name : {"cnorm", "sgr0", "clear", "rmcup", "rmacs"}) {
            EXPECT_EQ(t->String(name).find("$<"), std::string::npos) << name;
        }
        EXPECT_EQ(t->Format("cup", 3, 4).find("$<"), std::string::npos);
    }
}

// Without Unicode, a corner is drawn with the byte the terminal's acsc gives for it, between
// its own switches, or in ASCII where that byte is not a character of the locale (the tests
// run in the C locale, which is ASCII only).
TEST(TermProfile, LineDrawingThroughTheTerminalsOwnSet) {
    struct Case {
        const char* Type;
        std::string Corner;  // CP437 DAh, ┌, as sent from the plain state
        std::string Shade;   // CP437 B0h, ░
    };
    const Case cases[] = {
        {"vt100", "\016l", "\016a"},
        {"linux", "\016l", "\016a"},
        {"xterm-256color", "\033(0l", "\033(0a"},
        {"ansi", "+", "#"},  // its set is CP437 bytes above 7Fh
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Type);
        const auto t = Load(c.Type);
        ASSERT_NE(t, nullptr);
        for (const auto& [byte, expected] : {std::pair{0xDA, c.Corner}, std::pair{0xB0, c.Shade}}) {
            TTerminalProfile p = MakeTerminalProfile(*t, false, false);
            TScreenBuffer b({2, 1});  // the last cell stays unsent where it would scroll
            b.At(0, 0) = {Cp437ToUnicode(static_cast<std::uint8_t>(byte)), 0x07};
            b.At(1, 0) = b.At(0, 0);
            std::string out;
            p.Writer.Frame(b, b.Size(), {}, out);
            const std::string end = out.substr(out.size() - expected.size());
            EXPECT_TRUE(end == expected || out.ends_with(expected + expected.back())) << byte;
        }
    }
}

TEST(TermProfile, NoColorGivesTheMonochromePaletteInVideoModes) {
    const auto t = Load("xterm-256color");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(MakeTerminalProfile(*t, true, false).ColorMode, 0);
    TTerminalProfile p = MakeTerminalProfile(*t, true, true);
    EXPECT_EQ(p.ColorMode, 2);
    const std::string out = Session(p.Writer);
    bool reverse = false;
    for (auto at = out.find("\033["); at != std::string::npos; at = out.find("\033[", at + 1)) {
        const auto end = out.find_first_not_of("0123456789;", at + 2);
        if (end == std::string::npos || out[end] != 'm') continue;
        std::string params = out.substr(at + 2, end - at - 2) + ";";
        for (std::size_t p0 = 0, p1; (p1 = params.find(';', p0)) != std::string::npos;
             p0 = p1 + 1) {
            const int n = p1 > p0 ? std::stoi(params.substr(p0, p1 - p0)) : 0;
            EXPECT_FALSE((n >= 30 && n <= 49) || (n >= 90 && n <= 107)) << "colour " << n;
            reverse = reverse || n == 7;
        }
    }
    EXPECT_TRUE(reverse) << "reverse video for the light parts";
}

TEST(TermProfile, UnknownTypeIsAClearError) {
    std::string error;
    EXPECT_EQ(Terminfo::Load("no-such-terminal", STDERR_FILENO, 0, error), nullptr);
    EXPECT_EQ(error, "unknown terminal type \"no-such-terminal\"");
}

}  // namespace

}  // namespace kalviron
