// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "kalviron/framework/views/t_window.h"

namespace kalviron {

class TFileEditor;
class TIndicator;

// A window that edits a file: the editor fills it, with scroll bars on its right and bottom
// edges and the indicator (line:column, "*" while modified) at the left of its bottom edge; its
// title is the file's name. Closing it, or quitting, asks first while the text is modified.
class TEditWindow : public TWindow {
  public:
    // A window for `fileName` (UTF-8; empty: a new text, "Untitled"), not loaded yet.
    TEditWindow(const TRect& bounds, std::string_view fileName, std::int16_t number);

    // A window with the file loaded; nullptr (after a message) when it cannot be read.
    static std::unique_ptr<TEditWindow> Open(const TRect& bounds, std::string_view fileName,
                                             std::int16_t number);

    std::string GetTitle(int maxSize) const override;
    void SizeLimits(TPoint& min, TPoint& max) override;

    TFileEditor* Editor = nullptr;  // a subview, owned as the others
    TIndicator* Indicator = nullptr;
};

}  // namespace kalviron
