// SPDX-License-Identifier: MIT
#include "kalviron/framework/views/t_dialog.h"

#include <string>

#include "kalviron/framework/streams/t_stream.h"
#include "kalviron/framework/streams/t_stream_rec.h"
#include "kalviron/framework/terminal/keys.h"

namespace kalviron {

namespace {

// Gives a window its dialog behaviour: TWindow handles each event first, then an Esc or Enter
// still left is replaced by a new event, and an ending command closes a modal run. Esc does not
// end the run itself; its cmCancel has to come back through HandleEvent. The palette is a string
// of the bytes 32 to 63, each naming an owner's entry.
std::string DialogEntries() {
    std::string entries;
    for (int i = 32; i <= 63; ++i) entries.push_back(static_cast<char>(i));
    return entries;
}

bool EndsModal(std::uint16_t command) {
    return command == cmOK || command == cmCancel || command == cmYes || command == cmNo;
}

}  // namespace

const TStreamRec RDialog = MakeStreamRec<TDialog>(5);

TDialog::TDialog(const TRect& bounds, std::string_view title) : TWindow(bounds, title, wnNoNumber) {
    // These assignments replace what the window constructor set, leaving moving and closing as the
    // only window flags.
    GrowMode = 0;
    Flags = wfMove | wfClose;
    Options &= static_cast<std::uint16_t>(~ofTileable);  // a dialog keeps its place
}

TDialog::TDialog(TStream& s) : TWindow(s) {}

const TPalette* TDialog::GetPalette() const {
    static const TPalette palette(DialogEntries());
    return &palette;
}

void TDialog::HandleEvent(TEvent& event) {
    TWindow::HandleEvent(event);
    switch (event.What) {
        case evKeyDown:
            if (event.KeyDown.KeyCode == kbEsc) {
                TEvent cancel = TEvent::Command(cmCancel);
                PutEvent(cancel);
                ClearEvent(event);
            } else if (event.KeyDown.KeyCode == kbEnter) {
                TEvent pressDefault = TEvent::Broadcast(cmDefault);
                PutEvent(pressDefault);
                ClearEvent(event);
            }
            break;
        case evCommand:
            // Outside a modal run the command is left uncleared, so whoever handles events after
            // the dialog can still act on it.
            if (EndsModal(event.Message.Command) && GetState(sfModal)) {
                EndModal(event.Message.Command);
                ClearEvent(event);
            }
            break;
        default:
            break;
    }
}

bool TDialog::Valid(std::uint16_t command) {
    if (command == cmCancel) return true;
    return TGroup::Valid(command);
}

}  // namespace kalviron
