// SPDX-License-Identifier: MIT
#include "kalviron/usertv/user_tv_stream_types.h"

#include "kalviron/framework/streams/t_stream_rec.h"
#include "kalviron/usertv/t_input_boolean.h"
#include "kalviron/usertv/t_input_character.h"
#include "kalviron/usertv/t_input_date.h"
#include "kalviron/usertv/t_input_hex_word.h"
#include "kalviron/usertv/t_input_integer.h"
#include "kalviron/usertv/t_input_line_pack.h"
#include "kalviron/usertv/t_input_line_uc.h"
#include "kalviron/usertv/t_input_long_integer.h"
#include "kalviron/usertv/t_input_name30.h"
#include "kalviron/usertv/t_input_phone.h"
#include "kalviron/usertv/t_input_word.h"
#include "kalviron/usertv/t_new_check_boxes.h"
#include "kalviron/usertv/t_new_radio_buttons.h"
#include "kalviron/usertv/t_static_string30.h"
#include "kalviron/usertv/t_work_button.h"

namespace kalviron {

// Hands the stream records of the library's views to the stream system in one call, listed by type
// number from 100 upward. Each record is defined beside its view and reaches this list through
// that view's header. A new view type therefore needs its own unused number, its header included
// here and its record added to the list.
void RegisterUserTV() {
    RegisterStreamTypes({&RInputLineUC, &RInputLinePack, &RInputInteger, &RInputWord,
                         &RInputBoolean, &RInputLongInteger, &RInputCharacter, &RInputHexWord,
                         &RInputDate, &RInputName30, &RInputPhone, &RNewCheckBoxes,
                         &RNewRadioButtons, &RWorkButton, &RStaticString30});
}

}  // namespace kalviron
