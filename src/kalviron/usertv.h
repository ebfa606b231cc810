// SPDX-License-Identifier: MIT
// <kalviron/usertv.h>: the whole public surface of libkalviron-usertv, UserTV's data-entry
// controls, with the libraries under it: one include for a program on all of kalviron.
#pragma once

#include "kalviron/framework.h"
#include "kalviron/usertv/line_text.h"
#include "kalviron/usertv/number_text.h"
#include "kalviron/usertv/numeric_check.h"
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
#include "kalviron/usertv/t_numeric_line.h"
#include "kalviron/usertv/t_static_string30.h"
#include "kalviron/usertv/t_work_button.h"
#include "kalviron/usertv/user_tv_stream_types.h"
