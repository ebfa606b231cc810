// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kalviron/framework/streams/heap_string.h"
#include "kalviron/framework/views/t_view.h"

namespace kalviron {

class TStream;
struct TStreamRec;

// A fixed text, in UTF-8. Lines wrap at the view's width in columns (a wide character takes two),
// at blanks where possible; '\n' or character 13 (with an optional 10 after it) ends a line; a
// line that starts with character 3 is centred, and so are the lines it wraps into. On a stream
// the text is CP437 (utf8_text.h).
class TStaticText : public TView {
  public:
    // `text` is UTF-8 (utf8_text.h), kept as it is; GetText gives it (UTF-8) for drawing.
    TStaticText(const TRect& bounds, std::string_view text);
    explicit TStaticText(TStream& s);  // Load
    ~TStaticText() override;

    void Draw() override;
    const TPalette* GetPalette() const override;  // {6}: the dialog's static text colour
    virtual void GetText(std::string& s);
    void Store(TStream& s) const override;

    // One line of wrapped text: the bytes [Start, Start + Length) of the text, placed at
    // column Indent.
    struct TLine {
        std::size_t Start = 0;
        std::size_t Length = 0;
        int Indent = 0;
    };
    // The lines `text` shows in `width` columns (every line, also those below the view).
    static std::vector<TLine> WrapText(std::string_view text, int width);

    PString Text = nullptr;  // owned, UTF-8; nullptr when the text is empty
};

extern const TStreamRec RStaticText;

}  // namespace kalviron
