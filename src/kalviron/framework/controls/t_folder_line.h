// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "kalviron/framework/views/t_view.h"

namespace kalviron {

// One line that shows a folder's path, escaped as Printable does where it is not plain UTF-8,
// in the colour of a dialog's static text; a path too long for the line shows its end, after
// "…", since the end tells where one is.
class TFolderLine : public TView {
  public:
    TFolderLine(const TRect& bounds, std::string_view path);

    void SetPath(std::string_view path);
    // The path as shown, escaped and whole.
    const std::string& Shown() const { return shown_; }

    void Draw() override;
    const TPalette* GetPalette() const override;

  private:
    std::string shown_;
};

}  // namespace kalviron
