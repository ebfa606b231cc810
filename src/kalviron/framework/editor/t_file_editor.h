// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "kalviron/framework/editor/t_editor.h"

namespace kalviron {

// An editor of a file. Load reads it whole; Save writes it back atomically, keeping its
// permissions (base's WriteWholeFile: a reader sees the old file or the new one, never a part);
// Save as asks for a name first. Before its window closes or the program quits (Valid with
// cmClose or cmQuit) a modified text asks "Save changes to NAME?": Yes saves (and stays when
// that fails), No lets it go, Cancel or Esc keeps it. Every failure is told in a message box.
// It takes cmSave (also F2) and cmSaveAs, enabled while it has the focus.
class TFileEditor : public TEditor {
  public:
    // Larger files are refused: the text is held in memory, twice over while it is read.
    static constexpr std::size_t kMaxFileSize = std::size_t{256} << 20;

    TFileEditor(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                TIndicator* indicator, std::string_view fileName);

    void HandleEvent(TEvent& event) override;
    bool Valid(std::uint16_t command) override;

    // Reads FileName; false (after a message) when it cannot be read, the text then empty.
    bool Load();
    // Writes the text to FileName (asks for a name when there is none); false after a message.
    bool Save();
    bool SaveAs();
    // The name shown for the file: its path made printable, "Untitled" without one.
    std::string DisplayName() const;

    std::string FileName;  // UTF-8 path as the user gave it; empty for a new text

  protected:
    void SortCommands(TCommandSet& enabled, TCommandSet& disabled) const override;
    // Asks for the name to save as in the file dialog, which asks before an existing file is
    // replaced; empty when the user cancelled.
    virtual std::string AskFileName();
    // Told after FileName changed (the window's title follows it).
    virtual void FileNameChanged();

  private:
    bool WriteTo(const std::string& fileName);
};

}  // namespace kalviron
