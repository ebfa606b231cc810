// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kalviron/framework/controls/t_button.h"
#include "kalviron/framework/controls/t_label.h"
#include "kalviron/framework/controls/t_static_text.h"
#include "kalviron/framework/views/t_desktop.h"
#include "kalviron/framework/views/t_dialog.h"
#include "kalviron/framework/views/t_program.h"
#include "support/test_application.h"
#include "support/test_views.h"

namespace kalviron {

using namespace test_support;

namespace {

// The sample dialog: a centred two-line text, a labelled typing field and two buttons.
struct SampleDialog {
    std::unique_ptr<TDialog> Dialog;
    TStaticText* Text = nullptr;
    TTypingView* Field = nullptr;
    TLabel* Label = nullptr;
    TButton* Ok = nullptr;
    TButton* Cancel = nullptr;
};

SampleDialog MakeSample() {
    SampleDialog s;
    s.Dialog = std::make_unique<TDialog>(TRect(20, 5, 60, 16), "Sample");
    s.Text =
        s.Dialog->Insert(std::make_unique<TStaticText>(TRect(2, 2, 38, 4),
                                                       "\x03"
                                                       "Write the register file to the disk now?"));
    s.Field = s.Dialog->Insert(std::make_unique<TTypingView>(TRect(10, 5, 30, 6)));
    s.Label = s.Dialog->Insert(std::make_unique<TLabel>(TRect(2, 5, 10, 6), "~N~ame:", s.Field));
    s.Ok = s.Dialog->Insert(std::make_unique<TButton>(TRect(8, 7, 18, 9), "O~K~", cmOK, bfDefault));
    s.Cancel = s.Dialog->Insert(
        std::make_unique<TButton>(TRect(22, 7, 32, 9), "Cancel", cmCancel, bfNormal));
    s.Dialog->SelectNext(false);
    return s;
}

constexpr std::uint8_t kShadow = 0x08;

TEST(DialogScreenTest, DialogWithTextLabelAndButtonsOnTheApplication) {
    MemoryTerminal term;
    TProbedApplication app(term);
    SampleDialog s = MakeSample();
    DeskTop->Insert(std::move(s.Dialog));
    Show(app);

    auto desk = [](int n) {
        std::string r;
        for (int i = 0; i < n; ++i) r += "░";
        return r;
    };
    std::string expected = std::string(80, ' ') + "\n";
    for (int y = 1; y < 6; ++y) expected += desk(80) + "\n";
    const char* dialog[] = {
        "╔═[■]═══════════ Sample ═══════════════╗", "║                                      ║",
        "║ Write the register file to the disk  ║", "║                 now?                 ║",
        "║                                      ║", "║  Name:                               ║",
        "║                                      ║", "║           OK   ▄      Cancel ▄       ║",
        "║         ▀▀▀▀▀▀▀▀      ▀▀▀▀▀▀▀▀       ║", "║                                      ║",
        "╚══════════════════════════════════════╝",
    };
    for (const char* row : dialog) expected += desk(20) + row + desk(20) + "\n";
    for (int y = 17; y < 24; ++y) expected += desk(80) + "\n";
    expected += " F1 Help" + std::string(72, ' ');
    EXPECT_EQ(term.Utf8Screen(), expected);

    // The shadow keeps the characters under it and darkens them: two columns at the right from
    // the second row on, one row below from the third column on.
    for (int y = 7; y <= 17; ++y) {
        EXPECT_EQ(term.AttrAt(60, y), kShadow) << y;
        EXPECT_EQ(term.AttrAt(61, y), kShadow) << y;
    }
    for (int x = 22; x <= 61; ++x) EXPECT_EQ(term.AttrAt(x, 17), kShadow) << x;
    EXPECT_EQ(term.AttrAt(60, 6), 0x71);  // beside the top row: desktop
    EXPECT_EQ(term.AttrAt(21, 17), 0x71);
    EXPECT_EQ(term.AttrAt(62, 10), 0x71);
    EXPECT_EQ(term.AttrAt(22, 18), 0x71);
}

// The colours that tell the user something, in the colour palette.
constexpr std::uint8_t kFrameActive = 0x7F, kFrameIcon = 0x7A, kFramePassive = 0x70;
constexpr std::uint8_t kLabelNormal = 0x70, kLabelLight = 0x7F, kLabelShortcut = 0x7E;
constexpr std::uint8_t kButtonNormal = 0x20, kButtonDefault = 0x2B, kButtonFocused = 0x2F;
constexpr std::uint8_t kButtonShortcut = 0x2E, kButtonShadow = 0x70;

TEST(DialogScreenTest, FrameAndControlColours) {
    MemoryTerminal term;
    TProbedApplication app(term);
    SampleDialog s = MakeSample();
    DeskTop->Insert(std::move(s.Dialog));
    Show(app);
    EXPECT_EQ(term.AttrAt(20, 6), kFrameActive);  // corner
    EXPECT_EQ(term.AttrAt(22, 6), kFrameActive);  // "["
    EXPECT_EQ(term.AttrAt(23, 6), kFrameIcon);    // the close mark
    EXPECT_EQ(term.AttrAt(37, 6), kFrameActive);  // the title
    EXPECT_EQ(term.AttrAt(22, 8), 0x70);          // static text
    EXPECT_EQ(term.AttrAt(30, 11), 0x1F);         // the typing field, input line colour
    // The field has the focus: its label is lit, its hot key in the label shortcut colour.
    EXPECT_EQ(term.AttrAt(23, 11), kLabelShortcut);  // "N"
    EXPECT_EQ(term.AttrAt(24, 11), kLabelLight);     // "ame:"
    // OK is the default button, Cancel a normal one; the margin and the shadow take the
    // dialog's colour.
    EXPECT_EQ(term.AttrAt(12, 13), 0x71);            // (desktop, a sanity check of the coordinates)
    EXPECT_EQ(term.AttrAt(32, 13), kButtonDefault);  // "O"
    EXPECT_EQ(term.AttrAt(33, 13), kButtonShortcut);  // "K"
    EXPECT_EQ(term.AttrAt(29, 13), kButtonDefault);   // body
    EXPECT_EQ(term.AttrAt(28, 13), kButtonShadow);    // margin
    EXPECT_EQ(term.AttrAt(37, 13), kButtonShadow);    // "▄"
    EXPECT_EQ(term.AttrAt(30, 14), kButtonShadow);    // "▀"
    EXPECT_EQ(term.AttrAt(44, 13), kButtonNormal);    // "C"
    EXPECT_EQ(term.AttrAt(43, 13), kButtonNormal);
}

TEST(DialogScreenTest, FocusMovesTheDefaultAndTheLabelLight) {
    MemoryTerminal term;
    TProbedApplication app(term);
    SampleDialog s = MakeSample();
    TDialog* d = DeskTop->Insert(std::move(s.Dialog));
    ASSERT_EQ(d->Current, s.Field);
    auto tab = [&] {
        TEvent e = TEvent::Key(kbTab);
        app.HandleEvent(e);
        EXPECT_EQ(e.What, evNothing);
        Show(app);
    };
    struct Step {
        TView* focused;
        std::uint8_t ok, cancel, label;
        bool okDefault, cancelDefault;
    };
    const Step steps[] = {
        {s.Ok, kButtonFocused, kButtonNormal, kLabelNormal, true, false},
        // Cancel takes the default while it has the focus: Enter would press it.
        {s.Cancel, kButtonNormal, kButtonFocused, kLabelNormal, false, true},
        // Back on the field: OK is the default again.
        {s.Field, kButtonDefault, kButtonNormal, kLabelLight, true, false},
    };
    for (const Step& step : steps) {
        tab();
        EXPECT_EQ(d->Current, step.focused);
        EXPECT_TRUE(step.focused->GetState(sfFocused));
        EXPECT_EQ(term.AttrAt(29, 13), step.ok);
        EXPECT_EQ(term.AttrAt(43, 13), step.cancel);
        EXPECT_EQ(term.AttrAt(24, 11), step.label);
        EXPECT_EQ(s.Ok->AmDefault, step.okDefault);
        EXPECT_EQ(s.Cancel->AmDefault, step.cancelDefault);
    }
    // Shift+Tab goes back and wraps from the first control to the last.
    TEvent back = TEvent::Key(kbShiftTab);
    app.HandleEvent(back);
    EXPECT_EQ(d->Current, s.Cancel);
}

TEST(DialogScreenTest, APassiveWindowHasASingleFrameAndNoCloseIcon) {
    MemoryTerminal term;
    TProbedApplication app(term);
    TDialog* back = DeskTop->Insert(std::make_unique<TDialog>(TRect(2, 2, 30, 10), "Back"));
    Show(app);
    EXPECT_EQ(term.Utf8Cells(2, 3, 28), "╔═[■]══════ Back ══════════╗");
    DeskTop->Insert(std::make_unique<TDialog>(TRect(40, 2, 70, 10), "Front"));
    Show(app);
    EXPECT_FALSE(back->GetState(sfActive));
    EXPECT_EQ(term.Utf8Cells(2, 3, 28), "┌────────── Back ──────────┐");
    EXPECT_EQ(term.Utf8Cells(2, 10, 28), "└──────────────────────────┘");
    EXPECT_EQ(term.Utf8Cells(2, 5, 1), "│");
    EXPECT_EQ(term.AttrAt(2, 3), kFramePassive);
    EXPECT_EQ(term.AttrAt(14, 3), kFramePassive);  // the title
    // Selecting it again makes it active and brings it to the front.
    back->Select();
    Show(app);
    EXPECT_TRUE(back->GetState(sfActive));
    EXPECT_EQ(term.Utf8Cells(2, 3, 28), "╔═[■]══════ Back ══════════╗");
    EXPECT_EQ(term.AttrAt(2, 3), kFrameActive);
}

TEST(DialogScreenTest, LongTitleIsCutAndANarrowWindowStillDraws) {
    MemoryTerminal term;
    TProbedApplication app(term);
    DeskTop->Insert(std::make_unique<TDialog>(TRect(0, 0, 20, 4), "Edit Cache Configuration"));
    DeskTop->Insert(std::make_unique<TDialog>(TRect(30, 0, 33, 2), "Tiny"));
    Show(app);
    // Ten columns stay for the corners and the icon: the title shows its first ten characters.
    EXPECT_EQ(term.Utf8Cells(0, 1, 20), "┌─── Edit Cache ───┐");
    EXPECT_EQ(term.Utf8Cells(30, 1, 3), "╔═╗");
    EXPECT_EQ(term.Utf8Cells(30, 2, 3), "╚═╝");
}

}  // namespace

}  // namespace kalviron
