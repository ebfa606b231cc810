// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "kalviron/framework/views/t_view.h"

namespace kalviron {

// One key of the status line: its text ("~F1~ Help", the part between the tildes highlighted;
// empty for a key that works without showing), the key and the command it stands for.
struct TStatusItem {
    std::string Text;  // UTF-8
    std::uint16_t KeyCode = 0;
    std::uint16_t Command = 0;
    std::unique_ptr<TStatusItem> Next;
};

// The keys that hold while the help context of the focused view is within [Min, Max].
struct TStatusDef {
    std::uint16_t Min = 0;
    std::uint16_t Max = 0;
    std::unique_ptr<TStatusItem> Items;
    std::unique_ptr<TStatusDef> Next;
};

// `text` is UTF-8 (utf8_text.h), kept as it is.
std::unique_ptr<TStatusItem> NewStatusKey(std::string_view text, std::uint16_t keyCode,
                                          std::uint16_t command,
                                          std::unique_ptr<TStatusItem> next = nullptr);
std::unique_ptr<TStatusDef> NewStatusDef(std::uint16_t min, std::uint16_t max,
                                         std::unique_ptr<TStatusItem> items,
                                         std::unique_ptr<TStatusDef> next = nullptr);

// The bottom row: the keys of the definition that fits the current help context. The program
// hands it every key and every click on it as events are fetched, so a status key arrives as
// its command wherever a modal loop runs.
// Palette: 1 normal text, 2 hot key, 3 selected, 4 selected hot key, 5 disabled (application
// entries 2 to 6).
class TStatusLine : public TView {
  public:
    TStatusLine(const TRect& bounds, std::unique_ptr<TStatusDef> defs);

    void Draw() override;
    const TPalette* GetPalette() const override;
    // A key of the current definition, or a click released on an item, becomes its command.
    void HandleEvent(TEvent& event) override;
    // Follows the help context of the application's focused view (redraws when it changed).
    void Update();
    // The hint for a help context, in UTF-8, drawn at the right of the line while that context
    // is the current one (a highlighted menu item's, say); none by default. A program overrides
    // it to give its hints.
    virtual std::string Hint(std::uint16_t helpCtx);

    std::unique_ptr<TStatusDef> Defs;
    TStatusItem* Items = nullptr;  // the current definition's keys

  private:
    void FindItems();
    void DrawHint(TDrawBuffer& b, int from, std::uint8_t attr);
    TStatusItem* ItemAt(TPoint local) const;

    std::uint16_t helpCtx_ = 0xFFFF;
    TStatusItem* selected_ = nullptr;
};

}  // namespace kalviron
