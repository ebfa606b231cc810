// SPDX-License-Identifier: MIT
#include "kalviron/framework/controls/stream_types.h"

// Registering the view types means knowing each of them: this stands with the controls, the
// highest of them, so that the streams below know no view.
#include "kalviron/framework/controls/t_button.h"
#include "kalviron/framework/controls/t_check_boxes.h"
#include "kalviron/framework/controls/t_cluster.h"
#include "kalviron/framework/controls/t_input_line.h"
#include "kalviron/framework/controls/t_label.h"
#include "kalviron/framework/controls/t_list_box.h"
#include "kalviron/framework/controls/t_radio_buttons.h"
#include "kalviron/framework/controls/t_scroll_bar.h"
#include "kalviron/framework/controls/t_static_text.h"
#include "kalviron/framework/streams/t_stream_rec.h"
#include "kalviron/framework/views/t_dialog.h"
#include "kalviron/framework/views/t_frame.h"
#include "kalviron/framework/views/t_group.h"
#include "kalviron/framework/views/t_view.h"
#include "kalviron/framework/views/t_window.h"

namespace kalviron {

void RegisterViews() {
    RegisterStreamTypes({&RView, &RGroup, &RFrame, &RWindow, &RDialog, &RButton, &RStaticText,
                         &RLabel, &RInputLine, &RCheckBoxes, &RRadioButtons, &RListBox, &RScrollBar,
                         &RCluster});
}

}  // namespace kalviron
