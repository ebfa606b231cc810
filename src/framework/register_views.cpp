/*
 * Registers the stream records of the view classies listed here, passing over those already
 * registered, so RegisterViews can be called repeatedly.
 */
#include "framework/register_views.h"

#include <initializer_list>

#include "framework/t_button.h"
#include "framework/t_check_boxes.h"
#include "framework/t_cluster.h"
#include "framework/t_dialog.h"
#include "framework/t_frame.h"
#include "framework/t_group.h"
#include "framework/t_input_line.h"
#include "framework/t_label.h"
#include "framework/t_list_box.h"
#include "framework/t_radio_buttons.h"
#include "framework/t_scroll_bar.h"
#include "framework/t_static_text.h"
#include "framework/t_stream_rec.h"
#include "framework/t_view.h"
#include "framework/t_window.h"

void RegisterViews() {
    const std::initializer_list<const TStreamRec*> records = {
        &RView,  &RGroup,     &RFrame,      &RWindow,       &RDialog,  &RButton,    &RStaticText,
        &RLabel, &RInputLine, &RCheckBoxes, &RRadioButtons, &RListBox, &RScrollBar, &RCluster,
    };
    for (const TStreamRec* rec : records) {
        const TStreamRec* present = FindStreamRec(rec->ObjType);
        // Both the type number and VmtLink must match to count as done. A number held by a
        // different class still goes to RegisterType, so the clash is dealt with there and not
        // silently passed over.
        if (present != nullptr && present->VmtLink == rec->VmtLink) continue;  // done before
        RegisterType(*rec);
    }
}
