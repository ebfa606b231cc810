// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace kalviron {

// Text cut or copied in the program, for pasting elsewhere in it. Its line breaks are "\n":
// text pasted takes the line ends of the text it goes into.
class TClipboard {
  public:
    // The clipboard every editor uses unless it is given another.
    static TClipboard& Program();

    void SetText(std::string_view utf8);  // "\r\n" is kept as "\n"
    const std::string& Text() const { return text_; }
    bool Empty() const { return text_.empty(); }

  private:
    std::string text_;
};

}  // namespace kalviron
