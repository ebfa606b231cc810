// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "kalviron/framework/streams/t_collection.h"
#include "kalviron/framework/views/t_dialog.h"

namespace kalviron {

class TCheckBoxes;
class TCounterText;
class TInputLine;
class TListBox;
class TRadioButtons;

// The help contexts of the dialog's controls: the topics of DEMO.HLP (demo_help.txt). The
// dialog itself has none, so F1 where no control has one shows topic 0, the list of topics.
enum TControlsHelpCtx : std::uint16_t {
    hcStyle = 10,
    hcAlign,
    hcName,
    hcFruit,
    hcCount = 20,
    hcHello,
    hcOK,
    hcCancel,
    // Every control's context lies in this range: the status line shows the dialog's keys there.
    hcFirstControl = hcStyle,
    hcLastControl = hcCancel,
};

// The list box's items: heap strings, freed as such.
class TTextCollection : public TCollection {
  public:
    using TCollection::TCollection;
    ~TTextCollection() override { FreeAll(); }
    void FreeItem(void* item) override;
};

// The fruits the dialog's list shows.
std::unique_ptr<TTextCollection> NewFruitList();

// What the controls held when the dialog closed, in UTF-8.
struct TControlsValues {
    std::uint32_t Style = 0;
    std::uint32_t Align = 0;
    std::string Name;
    std::string Fruit;
};

// The values as the demo lists them after OK: one indented line per control.
std::string DescribeValues(const TControlsValues& values);

// The dialog of the framework's controls. On the left a static text, a line of CP437
// characters and a counter with its label; on the right check boxes, radio buttons, an input
// line and a list box with its scroll bar, each with a label; four buttons below. Every control
// has a help context of its own. It ends on OK or Cancel (Esc, the close icon); the program's
// Alt+X ends it as Cancel and then ends the program.
class TControlsDialog : public TDialog {
  public:
    // The list box shows `fruits` and leaves it to the caller, who keeps it past the dialog.
    explicit TControlsDialog(TCollection* fruits);

    void HandleEvent(TEvent& event) override;
    TControlsValues Values() const;

  private:
    void InsertIntroduction();
    void InsertButtons();
    void InsertControls(TCollection* fruits);

    TCounterText* counter_ = nullptr;
    TCheckBoxes* style_ = nullptr;
    TRadioButtons* align_ = nullptr;
    TInputLine* name_ = nullptr;
    TListBox* fruit_ = nullptr;
};

}  // namespace kalviron
