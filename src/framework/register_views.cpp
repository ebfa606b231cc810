#include "framework/register_views.h"

#include <initializer_list>

#include "framework/t_button.h"
#include "framework/t_dialog.h"
#include "framework/t_frame.h"
#include "framework/t_label.h"
#include "framework/t_static_text.h"
#include "framework/t_stream_rec.h"
#include "framework/t_window.h"

void RegisterViews() {
    const std::initializer_list<const TStreamRec*> records = {
        &RFrame, &RWindow, &RDialog, &RButton, &RStaticText, &RLabel,
    };
    for (const TStreamRec* rec : records) {
        const TStreamRec* present = FindStreamRec(rec->ObjType);
        if (present != nullptr && present->VmtLink == rec->VmtLink) continue;  // done before
        RegisterType(*rec);
    }
}
