// SPDX-License-Identifier: MIT
#include "kalviron/framework/controls/message_box.h"

#include <algorithm>
#include <array>
#include <utility>

#include "kalviron/framework/controls/t_button.h"
#include "kalviron/framework/controls/t_static_text.h"
#include "kalviron/framework/terminal/commands.h"
#include "kalviron/framework/views/t_desktop.h"
#include "kalviron/framework/views/t_dialog.h"
#include "kalviron/framework/views/t_draw_buffer.h"
// Inherent: a message box is shown over the global DeskTop (or the Application without one).
#include "kalviron/framework/views/t_program.h"

namespace kalviron {

namespace {

// Shows a message in a modal box fitted to its text and buttons, or hands it to an installed
// handler instead. MessageBox fills in the numbers, then either calls the handler or has
// MakeMessageBox build a dialog for the owner's size and runs it. The handler lives in a
// function-local static, so it exists from its first use, whatever the order of static
// initialisation.
MessageBoxHandler& Handler() {
    static MessageBoxHandler handler;
    return handler;
}

struct TButtonKind {
    std::uint16_t Flag;
    std::string_view Title;
    std::uint16_t Command;
};
// The order here is the order on screen from left to right, and the first kind asked for becomes
// the default button.
constexpr std::array<TButtonKind, 4> kButtons{{
    {mfYesButton, "~Y~es", cmYes},
    {mfNoButton, "~N~o", cmNo},
    {mfOKButton, "O~K~", cmOK},
    {mfCancelButton, "~C~ancel", cmCancel},
}};
// Indexed by the low two bits of the flags, so four entries cover every index.
constexpr std::array<std::string_view, 4> kTitles{"Warning", "Error", "Information", "Confirm"};

constexpr int kButtonWidth = 10;
constexpr int kButtonHeight = 2;
constexpr int kButtonGap = 2;
constexpr int kMinWidth = 30;  // a short message still gets a box that looks like one
constexpr int kMaxWidth = 66;
constexpr int kSideMargin = 3;      // frame and blank at each side of the text
constexpr int kRowsAroundText = 6;  // frame, blank, (text), blank, two button rows, frame

// The widest line of the text as it is, before any wrapping, in columns.
int LongestParagraph(std::string_view text) {
    int longest = 0;
    // The `<=` allows a pass at the very end, which measures an empty last line; `p` then moves
    // past the size and the loop stops.
    for (std::size_t p = 0; p <= text.size();) {
        std::size_t end = text.find_first_of("\r\n", p);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(p, end - p);
        if (!line.empty() && line[0] == 3) line.remove_prefix(1);  // the centring mark
        longest = std::max(longest, TDrawBuffer::TextWidth(line));
        p = end + 1;
    }
    return longest;
}

}  // namespace

// Replaces each "%d" with the next parameter in a single pass, so inserted digits are not scanned
// again. A "%d" left without a parameter stays as text: "%d of %d" with {3} gives "3 of %d".
std::string FormatMessageText(std::string_view msg, std::span<const std::int32_t> params) {
    std::string out;
    out.reserve(msg.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < msg.size(); ++i) {
        if (msg[i] == '%' && i + 1 < msg.size() && msg[i + 1] == 'd' && next < params.size()) {
            out += std::to_string(params[next++]);
            ++i;
        } else {
            out.push_back(msg[i]);
        }
    }
    return out;
}

std::unique_ptr<TDialog> MakeMessageBox(std::string_view utf8, std::uint16_t flags, TPoint area) {
    const std::string text(utf8);
    int buttonCount = 0;
    for (const TButtonKind& kind : kButtons) {
        if ((flags & kind.Flag) != 0) ++buttonCount;
    }
    // There is one gap fewer than buttons: two buttons take 2 * 12 - 2 = 22 columns.
    const int buttonsWidth =
        buttonCount == 0 ? 0 : buttonCount * (kButtonWidth + kButtonGap) - kButtonGap;

    // The lower bound of 7 leaves at least one text column however narrow the area is. An
    // 80-column area gives 66, so at most 60 columns of text.
    const int maxWidth = std::max(std::min(area.x, kMaxWidth), 2 * kSideMargin + 1);
    int width = std::max(
        {kMinWidth, buttonsWidth + 2 * kSideMargin, LongestParagraph(text) + 2 * kSideMargin});
    width = std::min(width, maxWidth);
    const int textWidth = width - 2 * kSideMargin;
    int textRows = std::max(1, static_cast<int>(TStaticText::WrapText(text, textWidth).size()));
    // Rows that do not fit the area are cut off: 25 rows leave 19 for text. One row is kept even
    // when the area is too low for the box.
    textRows = std::max(1, std::min(textRows, area.y - kRowsAroundText));
    const int height = textRows + kRowsAroundText;

    TRect bounds(0, 0, width, height);
    // Centres the box; one larger than the area starts at 0 rather than at a negative position.
    bounds.Move(std::max(0, (area.x - width) / 2), std::max(0, (area.y - height) / 2));
    auto dialog = std::make_unique<TDialog>(bounds, kTitles[flags & 0x3]);
    auto* body = dialog->Insert(std::make_unique<TStaticText>(
        TRect(kSideMargin, 2, width - kSideMargin, 2 + textRows), std::string_view()));
    body->Text = NewStr(text);

    // The buttons are centred as one block: 22 columns in a box of 30 start at column 4.
    int x = (width - buttonsWidth) / 2;
    // Leaves the bottom row to the frame: with height 7 the buttons take rows 4 and 5.
    const int y = height - 1 - kButtonHeight;
    bool first = true;
    for (const TButtonKind& kind : kButtons) {
        if ((flags & kind.Flag) == 0) continue;
        dialog->Insert(std::make_unique<TButton>(TRect(x, y, x + kButtonWidth, y + kButtonHeight),
                                                 kind.Title, kind.Command,
                                                 first ? bfDefault : bfNormal));
        first = false;
        x += kButtonWidth + kButtonGap;
    }
    dialog->SelectNext(false);
    return dialog;
}

std::uint16_t MessageBox(std::string_view msg, std::initializer_list<std::int32_t> params,
                         std::uint16_t flags) {
    const std::string text =
        FormatMessageText(msg, std::span<const std::int32_t>(params.begin(), params.size()));
    // Asked before looking for an owner, so a handler works without any desktop or application.
    if (Handler()) return Handler()(text, flags);
    TGroup* owner =
        DeskTop != nullptr ? static_cast<TGroup*>(DeskTop) : static_cast<TGroup*>(Application);
    if (owner == nullptr) return cmCancel;  // nowhere to show it
    // The box is laid out for the owner that runs it, and is freed here once ExecView has
    // returned.
    std::unique_ptr<TDialog> box = MakeMessageBox(text, flags, owner->Size);
    return owner->ExecView(box.get());
}

// Without parameters any "%d" in the message is shown literally.
std::uint16_t MessageBox(std::string_view msg, std::uint16_t flags) {
    return MessageBox(msg, {}, flags);
}

// Returns the previous handler so that a caller can put it back; an empty one brings the real box
// back.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    return std::exchange(Handler(), std::move(handler));
}

}  // namespace kalviron
