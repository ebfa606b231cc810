// SPDX-License-Identifier: MIT
#include "kalviron/framework/views/t_status_line.h"

#include <algorithm>

#include "kalviron/framework/terminal/keys.h"
// Inherent: the status line follows the help context of the global Application.
#include "kalviron/framework/views/t_program.h"

namespace kalviron {

// Builds the bottom line's key definitions, shows the keys that fit the current help context, and
// turns a matching key or a click into a command event. The two builder functions chain items and
// definitions into owning lists, which the view takes over. FindItems picks one definition's
// items, and Draw, ItemAt and the key loop all walk that same list. Update picks again when the
// application's help context changes, and HandleEvent calls it before it looks at a key or a
// click.
std::unique_ptr<TStatusItem> NewStatusKey(std::string_view text, std::uint16_t keyCode,
                                          std::uint16_t command,
                                          std::unique_ptr<TStatusItem> next) {
    auto item = std::make_unique<TStatusItem>();
    item->Text = std::string(text);
    item->KeyCode = keyCode;
    item->Command = command;
    item->Next = std::move(next);
    return item;
}

// Nesting calls through `next` builds the list front to back, in the order FindItems searches it.
std::unique_ptr<TStatusDef> NewStatusDef(std::uint16_t min, std::uint16_t max,
                                         std::unique_ptr<TStatusItem> items,
                                         std::unique_ptr<TStatusDef> next) {
    auto def = std::make_unique<TStatusDef>();
    def->Min = min;
    def->Max = max;
    def->Items = std::move(items);
    def->Next = std::move(next);
    return def;
}

TStatusLine::TStatusLine(const TRect& bounds, std::unique_ptr<TStatusDef> defs)
    : TView(bounds), Defs(std::move(defs)) {
    GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    EventMask |= evBroadcast;
    helpCtx_ = Application != nullptr ? Application->GetHelpCtx() : hcNoContext;
    // Needed here: helpCtx_ already holds the current context, so Update would return early and
    // leave Items null.
    FindItems();
}

const TPalette* TStatusLine::GetPalette() const {
    static const TPalette palette("\x02\x03\x04\x05\x06");
    return &palette;
}

// The first definition whose range holds the context wins, both ends included: after one from 0 to
// 0xFFFF, later ones are never reached. With no match Items stays null, and no key shows or works.
// Items points into the lists Defs owns.
void TStatusLine::FindItems() {
    Items = nullptr;
    for (const TStatusDef* d = Defs.get(); d != nullptr; d = d->Next.get()) {
        if (helpCtx_ >= d->Min && helpCtx_ <= d->Max) {
            Items = d->Items.get();
            return;
        }
    }
}

void TStatusLine::Update() {
    const std::uint16_t h = Application != nullptr ? Application->GetHelpCtx() : hcNoContext;
    if (h == helpCtx_) return;
    helpCtx_ = h;
    FindItems();
    DrawView();
}

void TStatusLine::Draw() {
    // The low byte is for plain text, the high byte for the hot key: 0x0201 pairs indexes 1 and 2,
    // 0x0403 pairs 3 and 4.
    const std::uint16_t normal = GetColor(0x0201);
    const std::uint16_t select = GetColor(0x0403);
    TDrawBuffer b;
    b.MoveChar(0, ' ', static_cast<std::uint8_t>(normal & 0xFF), Size.x);
    int x = 0;
    for (const TStatusItem* item = Items; item != nullptr; item = item->Next.get()) {
        if (item->Text.empty()) continue;
        const int len = TDrawBuffer::CTextWidth(item->Text);
        if (x + len < Size.x) {
            const std::uint16_t colors = item == selected_ ? select : normal;
            const auto plain = static_cast<std::uint8_t>(colors & 0xFF);
            b.MoveChar(x, ' ', plain, 1);
            b.MoveCText(x + 1, item->Text, colors);
            b.MoveChar(x + len + 1, ' ', plain, 1);
        }
        // Advances even past an item too wide to draw, so ItemAt counts the same columns and
        // nothing after it fits. A text 7 wide at 0 takes columns 0 to 8 with its blanks; the next
        // starts at 9.
        x += len + 2;
    }
    DrawHint(b, x, static_cast<std::uint8_t>(normal & 0xFF));
    WriteLine(0, 0, Size.x, 1, b);
}

std::string TStatusLine::Hint(std::uint16_t /*helpCtx*/) {
    return {};
}

// Right-aligned with a blank after it, cut where it would reach the keys (`from`).
void TStatusLine::DrawHint(TDrawBuffer& b, int from, std::uint8_t attr) {
    const std::string hint = Hint(helpCtx_);
    if (hint.empty()) return;
    const int end = Size.x - 1;
    // With Size.x 80 and a hint 10 wide, end is 79 and start 69, so column 79 stays blank; keys
    // reaching 75 push start to 76 and cut the hint to 3 cells.
    const int start = std::max(from + 1, end - TDrawBuffer::TextWidth(hint));
    if (start < end) b.MoveText(start, hint, attr, end - start);
}

TStatusItem* TStatusLine::ItemAt(TPoint local) const {
    if (local.y != 0) return nullptr;
    int x = 0;
    for (TStatusItem* item = Items; item != nullptr; item = item->Next.get()) {
        if (item->Text.empty()) continue;
        const int end = x + TDrawBuffer::CTextWidth(item->Text) + 2;
        if (local.x >= x && local.x < end) return item;
        x = end;
    }
    return nullptr;
}

void TStatusLine::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    // The keys are those of the context the event meets, not of the last idle moment.
    if ((event.What & (evKeyDown | evMouseDown)) != 0) Update();
    switch (event.What) {
        case evMouseDown: {
            // Follow the mouse while the button is held; the item under it when let go counts.
            do {
                TStatusItem* under = ItemAt(MakeLocal(event.Mouse.Where));
                if (under != selected_) {
                    selected_ = under;
                    DrawView();
                }
            } while (MouseEvent(event, evMouseMove));
            // Input that ended mid-click presses nothing.
            const TStatusItem* item =
                event.What == evMouseUp ? ItemAt(MakeLocal(event.Mouse.Where)) : nullptr;
            selected_ = nullptr;
            DrawView();
            if (item != nullptr && item->Command != 0) {
                event = TEvent::Command(item->Command);
            } else {
                ClearEvent(event);
            }
            break;
        }
        case evKeyDown:
            for (const TStatusItem* item = Items; item != nullptr; item = item->Next.get()) {
                // Items without text are matched too; kbNoKey keeps an item out of key matching. A
                // key that no item has leaves the event as it was.
                if (item->KeyCode != kbNoKey && item->KeyCode == event.KeyDown.KeyCode) {
                    event = TEvent::Command(item->Command);
                    break;
                }
            }
            break;
        default:
            break;
    }
}

}  // namespace kalviron
