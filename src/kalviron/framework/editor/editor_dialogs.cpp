// SPDX-License-Identifier: MIT
#include "kalviron/framework/editor/editor_dialogs.h"

#include <charconv>
#include <memory>
#include <string>

#include "kalviron/base/trim_blanks.h"
#include "kalviron/framework/controls/message_box.h"
#include "kalviron/framework/controls/s_item.h"
#include "kalviron/framework/controls/t_button.h"
#include "kalviron/framework/controls/t_check_boxes.h"
#include "kalviron/framework/controls/t_label.h"
#include "kalviron/framework/controls/t_text_input_line.h"
#include "kalviron/framework/editor/t_editor.h"
#include "kalviron/framework/views/t_desktop.h"
#include "kalviron/framework/views/t_dialog.h"
// Inherent: the dialogs are shown over the global DeskTop, as message boxes are.
#include "kalviron/framework/views/t_program.h"

namespace kalviron {

namespace {

// Builds the find, replace and go-to-line dialogs and carries their answers to an editor.
// RunEditorDialog picks one by command; Search and GoToLine build it, show it through Run, and
// read its controls only after it has closed. The editor's FindText, ReplaceText and MatchCase
// fill the search dialog and take its answers back, so the next dialog opens with the last values.
// Every dialog is a local of the function that runs it and is freed when that function returns.
constexpr std::size_t kTextBytes = 256;
constexpr std::uint16_t cmReplaceAll = cmYes;  // the dialog's own answer

// Pointers to controls the dialog owns, good only while it lives. Replace stays null in the find
// dialog.
struct TSearchFields {
    TTextInputLine* Find = nullptr;
    TTextInputLine* Replace = nullptr;
    TCheckBoxes* Options = nullptr;
};

// `y` is the label's row and the input line takes the row below. The line is inserted first
// because the label is linked to it.
TTextInputLine* AddLine(TDialog& dialog, int y, std::string_view label, std::string_view utf8) {
    auto* line =
        dialog.Insert(std::make_unique<TTextInputLine>(TRect(3, y + 1, 37, y + 2), kTextBytes));
    line->SetText(utf8);
    dialog.Insert(std::make_unique<TLabel>(TRect(2, y, 36, y + 1), label, line));
    return line;
}

// The find dialog, or with `replace` the replace dialog, filled from the editor.
std::unique_ptr<TDialog> MakeSearchDialog(const TEditor& editor, bool replace, TSearchFields& f) {
    // A text field takes two rows and a blank one. The check box is then at row 5 and the buttons
    // at 7 for find, or at 8 and 10 for replace, which leaves two rows under the buttons in both
    // heights.
    const int height = replace ? 14 : 11;
    const int width = replace ? 44 : 40;  // room for three buttons, "Replace all" whole
    auto dialog =
        std::make_unique<TDialog>(TRect(0, 0, width, height), replace ? "Replace" : "Find");
    f.Find = AddLine(*dialog, 2, "~T~ext to find", editor.FindText);
    int y = 5;
    if (replace) {
        f.Replace = AddLine(*dialog, y, "~N~ew text", editor.ReplaceText);
        y += 3;
    }
    f.Options = dialog->Insert(
        std::make_unique<TCheckBoxes>(TRect(3, y, 37, y + 1), NewSItem("~C~ase sensitive")));
    // The only box is bit 0, the bit Search reads back.
    f.Options->Value = editor.MatchCase ? 1 : 0;
    y += 2;
    if (replace) {
        dialog->Insert(
            std::make_unique<TButton>(TRect(2, y, 14, y + 2), "~R~eplace", cmOK, bfDefault));
        dialog->Insert(std::make_unique<TButton>(TRect(15, y, 30, y + 2), "Replace ~a~ll",
                                                 cmReplaceAll, bfNormal));
        dialog->Insert(
            std::make_unique<TButton>(TRect(31, y, 42, y + 2), "Cancel", cmCancel, bfNormal));
    } else {
        dialog->Insert(std::make_unique<TButton>(TRect(8, y, 18, y + 2), "O~K~", cmOK, bfDefault));
        dialog->Insert(
            std::make_unique<TButton>(TRect(21, y, 31, y + 2), "Cancel", cmCancel, bfNormal));
    }
    dialog->SelectNext(false);
    return dialog;
}

TGroup* DialogOwner() {
    // The casts give both branches one type. Application may be null as well, which Run tests for.
    return DeskTop != nullptr ? static_cast<TGroup*>(DeskTop) : static_cast<TGroup*>(Application);
}

std::uint16_t Run(TDialog& dialog) {
    TGroup* owner = DialogOwner();
    // With nothing to show the dialog over, the answer is Cancel, so the callers leave the editor
    // as it is.
    if (owner == nullptr) return cmCancel;
    // Centred, but never left of or above the owner's corner: a dialog 40 wide goes to x = 20 in
    // an owner 80 wide, and to 0 in one 30 wide.
    dialog.MoveTo(std::max(0, (owner->Size.x - dialog.Size.x) / 2),
                  std::max(0, (owner->Size.y - dialog.Size.y) / 2));
    return owner->ExecView(&dialog);
}

void NotFound() {
    MessageBox("Search string not found.", mfInformation | mfOKButton);
}

void Search(TEditor& editor, bool replace) {
    TSearchFields f;
    // Must outlive the reads through `f` below, which come after the dialog has closed.
    const auto dialog = MakeSearchDialog(editor, replace, f);
    const std::uint16_t answer = Run(*dialog);
    if (answer == cmCancel) return;
    editor.FindText = f.Find->Text();
    editor.MatchCase = (f.Options->Value & 1) != 0;
    // An empty field is stored too, but nothing is searched and ReplaceText keeps its old value.
    if (editor.FindText.empty()) return;
    if (!replace) {
        if (!editor.FindNext()) NotFound();
        return;
    }
    editor.ReplaceText = f.Replace->Text();
    if (answer == cmReplaceAll) {
        if (editor.ReplaceAll() == 0) NotFound();
        return;
    }
    // The next match from the cursor, replaced, and the one after it selected.
    editor.MoveCursor(editor.SelectionBegin());
    // FindNext starts at the end of the selection; with the selection dropped at its beginning, a
    // match that was selected is found again. The match is then left selected, which ReplaceNext
    // needs before it replaces.
    if (!editor.FindNext()) {
        NotFound();
        return;
    }
    // The result is not used: false only means that no further match followed, not that nothing
    // was replaced.
    editor.ReplaceNext();
}

void GoToLine(TEditor& editor) {
    auto dialog = std::make_unique<TDialog>(TRect(0, 0, 34, 8), "Go to Line");
    auto* line = dialog->Insert(std::make_unique<TTextInputLine>(TRect(3, 3, 15, 4), 10));
    dialog->Insert(std::make_unique<TLabel>(TRect(2, 2, 30, 3), "~L~ine number", line));
    dialog->Insert(std::make_unique<TButton>(TRect(18, 2, 30, 4), "O~K~", cmOK, bfDefault));
    dialog->Insert(std::make_unique<TButton>(TRect(18, 4, 30, 6), "Cancel", cmCancel, bfNormal));
    dialog->SelectNext(false);
    if (Run(*dialog) != cmOK) return;
    const std::string text(TrimBlanks(line->Text()));
    std::size_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    const std::size_t lines = editor.Text().LineCount();
    // from_chars stops at the first character that is no digit, so the end is checked too: "12x"
    // reads as 12 but is refused. Empty text, a minus sign and a number too large come back as
    // errors.
    if (error != std::errc() || end != text.data() + text.size() || number < 1 || number > lines) {
        // The argument is a 32-bit signed integer, so the count is capped at its largest value.
        MessageBox("The line number must be from 1 to %d.",
                   {static_cast<std::int32_t>(std::min<std::size_t>(lines, 0x7FFFFFFF))},
                   mfError | mfOKButton);
        return;
    }
    editor.GoToLine(number);
}

}  // namespace

// Returns after the dialog has closed and its work is done; a command other than these three does
// nothing.
void RunEditorDialog(TEditor& editor, std::uint16_t command) {
    switch (command) {
        case cmFind:
            Search(editor, false);
            break;
        case cmReplace:
            Search(editor, true);
            break;
        case cmGoToLine:
            GoToLine(editor);
            break;
        default:
            break;
    }
}

}  // namespace kalviron
