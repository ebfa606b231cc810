// SPDX-License-Identifier: MIT
// Decodes arbitrary bytes as a terminal sends them: text, keys, escape sequences, bracketed
// pastes and mouse reports. A slow link cuts the input anywhere, so the same bytes fed in one
// piece, byte by byte, and in pieces cut at points drawn from the input must all give exactly the
// same events. The mouse reports then go through the tracker as the terminal sends them, whose
// events must lie on the screen, and a key or a paste must leave no button held. A paste keeps
// no more than the decoder says, and no control character of ASCII input.
//
// Input: byte 0 the options (bit 0: a UTF-8 locale), byte 1 the seed of the cut points, then
// the terminal's bytes.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "kalviron/framework/terminal/tty/key_decoder.h"
#include "kalviron/framework/terminal/tty/mouse_tracker.h"

namespace kalviron {

namespace {

constexpr TPoint kScreen{80, 25};

// What an event is, as one comparable value.
struct Flat {
    TDecodedInput::Type kind;
    std::uint16_t keyCode;
    std::uint8_t keyShift;
    TMouseReport::Action action;
    std::uint8_t button;
    int x;
    int y;
    std::uint8_t mouseShift;
    std::string paste;
    bool incomplete;
    friend bool operator==(const Flat&, const Flat&) = default;
};

Flat FlatOf(const TDecodedInput& in) {
    switch (in.Kind) {
        case TDecodedInput::Type::Key:
            return {in.Kind, in.Key.KeyDown.KeyCode, in.Key.KeyDown.ShiftState, {}, 0, 0, 0, 0, {},
                    false};
        case TDecodedInput::Type::Paste:
            return {in.Kind, 0, 0, {}, 0, 0, 0, 0, in.Key.Paste.Text, in.Key.Paste.Incomplete};
        default:
            return {in.Kind,
                    0,
                    0,
                    in.Mouse.Kind,
                    in.Mouse.Button,
                    in.Mouse.Where.x,
                    in.Mouse.Where.y,
                    in.Mouse.ShiftState,
                    {},
                    false};
    }
}

// A paste keeps no more than the decoder says; of ASCII input it keeps the printable characters
// alone (no line end, tab or Esc), as CP437 keeps them.
void CheckPaste(const TEvent& paste, bool asciiInput) {
    if (paste.What != evPaste || paste.Paste.Text.size() > KeyDecoder::kMaxPaste) std::abort();
    if (!asciiInput) return;
    for (char c : paste.Paste.Text) {
        if (c < 0x20 || c > 0x7E) std::abort();
    }
}

// Piece lengths of 1 to 16 bytes from a small generator; seed 0 is one piece.
std::vector<TDecodedInput> Decode(bool utf8, std::string_view bytes, unsigned seed) {
    KeyDecoder decoder(utf8);
    std::vector<TDecodedInput> out;
    if (seed == 0) {
        decoder.Feed(bytes, out);
    } else {
        std::uint32_t state = seed * 2654435761u;
        while (!bytes.empty()) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            const std::size_t n = std::min<std::size_t>(bytes.size(), 1 + state % 16);
            decoder.Feed(bytes.substr(0, n), out);
            bytes.remove_prefix(n);
        }
    }
    decoder.Expire(out);
    if (decoder.Pending()) std::abort();  // the Esc delay passed: nothing may stay held
    return out;
}

std::vector<Flat> Flatten(const std::vector<TDecodedInput>& in) {
    std::vector<Flat> flat;
    for (const TDecodedInput& one : in) flat.push_back(FlatOf(one));
    return flat;
}

void Track(const std::vector<TDecodedInput>& inputs, bool asciiInput) {
    MouseTracker tracker;
    auto now = MouseTracker::Clock::time_point{};
    std::deque<TEvent> events;
    for (const TDecodedInput& in : inputs) {
        now += std::chrono::milliseconds(30);
        if (in.Kind == TDecodedInput::Type::Paste) CheckPaste(in.Key, asciiInput);
        if (in.Kind != TDecodedInput::Type::Mouse) {
            tracker.KeyPressed();
            if (tracker.RepeatAt().has_value()) std::abort();
        } else {
            tracker.Report(in.Mouse, kScreen, now, events);
        }
        tracker.Tick(now, events);
    }
    for (const TEvent& e : events) {
        if (e.Mouse.Where.x < 0 || e.Mouse.Where.x >= kScreen.x || e.Mouse.Where.y < 0 ||
            e.Mouse.Where.y >= kScreen.y) {
            std::abort();
        }
    }
}

}  // namespace

}  // namespace kalviron

using namespace kalviron;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const bool utf8 = (data[0] & 1) != 0;
    const unsigned seed = data[1];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);

    const std::vector<TDecodedInput> whole = Decode(utf8, bytes, 0);
    const std::vector<Flat> expected = Flatten(whole);
    if (Flatten(Decode(utf8, bytes, seed + 1)) != expected) std::abort();
    KeyDecoder byByte(utf8);
    std::vector<TDecodedInput> single;
    for (char c : bytes) byByte.Feed(static_cast<std::uint8_t>(c), single);
    byByte.Expire(single);
    if (Flatten(single) != expected) std::abort();
    Track(whole, std::all_of(bytes.begin(), bytes.end(),
                             [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
    return 0;
}
