// SPDX-License-Identifier: MIT
#include "member_form.h"

#include <kalviron/framework/controls/message_box.h>
#include <kalviron/framework/controls/t_button.h>
#include <kalviron/framework/controls/t_label.h>
#include <kalviron/framework/controls/t_scroll_bar.h>
#include <kalviron/framework/controls/t_static_text.h>
#include <kalviron/framework/controls/t_text_list_box.h>
#include <kalviron/framework/help/help_file_search.h>
#include <kalviron/framework/help/t_help_application.h>
#include <kalviron/framework/terminal/commands.h>
#include <kalviron/framework/terminal/keys.h>
#include <kalviron/framework/terminal/utf8_text.h>
#include <kalviron/framework/views/record_data.h>
#include <kalviron/framework/views/t_desktop.h>
#include <kalviron/framework/views/t_dialog.h>
#include <kalviron/framework/views/t_status_line.h>
#include <kalviron/usertv/t_input_date.h>
#include <kalviron/usertv/t_input_name30.h>

#include <memory>

// The names this file takes from the libraries, which keep them in namespace kalviron.
using kalviron::AssignUtf8;
using kalviron::bfDefault;
using kalviron::bfNormal;
using kalviron::cmCancel;
using kalviron::cmHelp;
using kalviron::cmOK;
using kalviron::DeskTop;
using kalviron::GetRecord;
using kalviron::InstalledHelpSearch;
using kalviron::kbEsc;
using kalviron::kbF1;
using kalviron::MessageBox;
using kalviron::mfInformation;
using kalviron::mfOKButton;
using kalviron::NewStatusDef;
using kalviron::NewStatusKey;
using kalviron::ofCentered;
using kalviron::SetRecord;
using kalviron::StatusLine;
using kalviron::TButton;
using kalviron::TDialog;
using kalviron::Terminal;
using kalviron::THelpApplication;
using kalviron::TInputDate;
using kalviron::TInputName30;
using kalviron::TLabel;
using kalviron::ToUtf8;
using kalviron::TRect;
using kalviron::TScrollBar;
using kalviron::TStaticText;
using kalviron::TStatusLine;
using kalviron::TTextListBox;

namespace {

// The application behind one run of the form: RunMemberForm makes it for the length of the call,
// and the dialog runs on its desktop.
class TMemberApp : public THelpApplication {
  public:
    explicit TMemberApp(Terminal& terminal) : THelpApplication(terminal, "MEMBER.HLP", 0) {
        // Set before InitViews, and InitViews is called here rather than left to a base
        // constructor: while a base is being built, a virtual call cannot reach this class's
        // InitStatusLine.
        HelpSearch = InstalledHelpSearch("tutorial-form");  // share/tutorial-form/, beside it
        InitViews();
    }

    // The one definition spans help contexts 0 to 0xFFFF, so F1 and Esc stay on offer whichever
    // control has the focus.
    void InitStatusLine() override {
        StatusLine = Insert(std::make_unique<TStatusLine>(
            StatusLineBounds(Size),
            NewStatusDef(0, 0xFFFF,
                         NewStatusKey("~F1~ Help", kbF1, cmHelp,
                                      NewStatusKey("~Esc~ Cancel", kbEsc, cmCancel)))));
    }
};

// Inserts `view` into `dialog` with its help context and hands it back.
template <class View>
View* Add(TDialog& dialog, std::unique_ptr<View> view, std::uint16_t helpCtx) {
    // Set before the move, after which `view` is empty. The dialog owns the control from then on,
    // and the pointer handed back is good only as long as the dialog lives.
    view->HelpCtx = helpCtx;
    return dialog.Insert(std::move(view));
}

// Builds the dialog without running it. The controls that carry data must be inserted in the order
// of MemberRecord's fields (name, date, city), because the record is copied to and from them end
// to end. Labels, the hint, the scroll bar and the buttons take no part in it.
std::unique_ptr<TDialog> MakeMemberDialog() {
    auto dialog = std::make_unique<TDialog>(TRect(0, 0, 50, 18), "New member");
    dialog->Options |= ofCentered;

    auto* name =
        Add(*dialog, std::make_unique<TInputName30>(TRect(10, 2, 44, 3), 30, false), hcName);
    dialog->Insert(std::make_unique<TLabel>(TRect(2, 2, 10, 3), "~N~ame", name));

    auto bornLine = std::make_unique<TInputDate>(TRect(10, 4, 22, 5), 10, false);
    AssignUtf8(bornLine->FName, "Born");  // how its messages name the field
    auto* born = Add(*dialog, std::move(bornLine), hcBorn);
    dialog->Insert(std::make_unique<TLabel>(TRect(2, 4, 10, 5), "~B~orn", born));
    dialog->Insert(std::make_unique<TStaticText>(TRect(23, 4, 44, 5), "month/day/year"));

    // The bar comes before the list, which needs a pointer to it. It stands in column 29, just
    // where the list ends, and both span the seven rows from 6 to 12, one for each city.
    auto* bar = dialog->Insert(std::make_unique<TScrollBar>(TRect(29, 6, 30, 13)));
    auto* city =
        Add(*dialog, std::make_unique<TTextListBox>(TRect(10, 6, 29, 13), bar, Cities()), hcCity);
    dialog->Insert(std::make_unique<TLabel>(TRect(2, 6, 10, 7), "~C~ity", city));

    Add(*dialog, std::make_unique<TButton>(TRect(14, 14, 24, 16), "O~K~", cmOK, bfDefault),
        hcButtons);
    Add(*dialog, std::make_unique<TButton>(TRect(26, 14, 38, 16), "Cancel", cmCancel, bfNormal),
        hcButtons);
    dialog->SelectNext(false);  // the focus on the first control: the name
    return dialog;
}

}  // namespace

// Built at the first call and shared from then on. MemberRecord::City is an index into this order,
// so 2 means Malmö, and moving an entry changes what a stored number means.
const std::vector<std::string>& Cities() {
    static const std::vector<std::string> cities{"Århus",   "Genève", "Malmö", "Málaga",
                                                 "Tallinn", "Zürich", "Łódź"};
    return cities;
}

// The application comes first because it sets up DeskTop; being declared first, it also outlives
// the dialog.
bool RunMemberForm(Terminal& terminal, MemberRecord& record) {
    TMemberApp app(terminal);
    std::unique_ptr<TDialog> dialog = MakeMemberDialog();
    if (!SetRecord(*dialog, record)) return false;  // the record does not fit the dialog
    // ExecView gets a bare pointer and the dialog stays owned here, so its controls can still be
    // read once the loop has ended. Any answer but cmOK leaves before GetRecord, with `record`
    // untouched.
    if (DeskTop->ExecView(dialog.get()) != cmOK) return false;
    if (!GetRecord(*dialog, record)) return false;
    MessageBox(Summary(record), mfInformation | mfOKButton);
    return true;
}

// An index past the list gives "?" in place of a city: with seven cities, 6 is the last that has a
// name.
std::string Summary(const MemberRecord& record) {
    const std::uint16_t city = record.City;
    return ToUtf8(record.Name) + ", born " + ToUtf8(record.Born) + ", lives in " +
           (city < Cities().size() ? Cities()[city] : "?") + ".";
}
