// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kalviron/framework/terminal/utf8_text.h"
#include "kalviron/framework/views/t_view.h"

namespace kalviron {

class TStream;
struct TStreamRec;

// A one-line text editor. Data never holds more than MaxLen characters (MaxLen is 0 to 255).
// Positions count characters of Data: CurPos the cursor, FirstPos the first one shown, and
// SelStart..SelEnd (end exclusive) the selection, none when they are equal.
//
// Printable characters insert at the cursor, or overwrite after Ins (State sfCursorIns, shown
// by the cursor's shape); a selection is replaced by what is typed. Left/Right, Ctrl+Left/Right
// (by words), Home/End move, with Shift they select; Backspace and Del delete. A click places
// the cursor, a drag selects, a double click selects all, a click on a scroll arrow (shown
// when the text is wider than the view) scrolls. A character that does not fit (the text would
// grow past MaxLen) or that code page 437 cannot hold (kbForeignChar) is refused with a beep:
// text, cursor and selection stay as they were. A paste (evPaste) goes in as its characters
// typed one after the other would, but whole or not at all: one that does not fit, or that
// lost characters on the way (TEvent::Paste::Incomplete), is refused with one beep.
//
// Data exchange: a counted string of MaxLen + 1 bytes (length byte, then MaxLen bytes), CP437
// like Data; a program gives and takes it in UTF-8 with SetDataUtf8 and GetDataUtf8.
class TInputLine : public TView {
  public:
    TInputLine(const TRect& bounds, int maxLen);
    explicit TInputLine(TStream& s);  // Load
    ~TInputLine() override;

    std::uint16_t DataSize() override;       // MaxLen + 1
    void GetData(void* rec) override;        // length byte, the text, the rest zero
    void SetData(const void* rec) override;  // a length beyond MaxLen is cut; selects all, redraws
    void Draw() override;
    const TPalette* GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(std::uint16_t state, bool enable) override;
    bool Valid(std::uint16_t command) override;  // true
    // Whether the record is the line's text, a counted string of MaxLen + 1 bytes (the record
    // SetDataUtf8 and GetDataUtf8 exchange). By default, when DataSize() is MaxLen + 1; a line
    // whose record is something else (a number, one byte) says no, whatever its MaxLen.
    virtual bool DataIsText();
    // Selects the whole text with the cursor at its end, or nothing with the cursor at the
    // start; redraws.
    void SelectAll(bool enable);
    void Store(TStream& s) const override;

    std::string Data;
    int MaxLen = 0;
    int CurPos = 0;
    int FirstPos = 0;
    int SelStart = 0;
    int SelEnd = 0;

    static constexpr int MaxCapacity = 255;

  protected:
    bool CanScroll(int delta) const;

  private:
    bool HandleKey(TEvent& event);
    void HandleMouse(TEvent& event);
    int MouseDelta(const TEvent& event) const;
    int MousePos(const TEvent& event) const;
    void AdjustSelectBlock(int anchor);
    void DeleteSelect();
    int LengthWith(int count) const;
    bool InsertText(std::string_view text);
    void Paste(const TEvent::PasteData& paste);
    void MakeCursorVisible();
    void ClampPositions();
};

// A program's UTF-8 text given to a line through its SetData (so a derived line's own rules
// apply), as the counted string of MaxLen + 1 bytes its record is: converted to CP437, then cut
// to MaxLen characters. A line whose record is something else (DataIsText() is false: a number,
// one character) is left alone: nothing.
std::optional<TTextLoss> SetDataUtf8(TInputLine& line, std::string_view utf8);
// The text of the line's record (GetData) as UTF-8; nothing for a line as above.
std::optional<std::string> GetDataUtf8(TInputLine& line);

extern const TStreamRec RInputLine;

}  // namespace kalviron
