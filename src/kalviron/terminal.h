// SPDX-License-Identifier: MIT
// <kalviron/terminal.h>: the whole public surface of libkalviron-terminal, the terminal seam
// (the screen as cells, keys and events, the terminal in memory for tests and the real one
// behind OpenTerminal()), with the library under it.
#pragma once

#include "kalviron/base.h"
#include "kalviron/framework/terminal/commands.h"
#include "kalviron/framework/terminal/cp437.h"
#include "kalviron/framework/terminal/event.h"
#include "kalviron/framework/terminal/keys.h"
#include "kalviron/framework/terminal/memory_terminal.h"
#include "kalviron/framework/terminal/open_terminal.h"
#include "kalviron/framework/terminal/screen_cell.h"
#include "kalviron/framework/terminal/t_point.h"
#include "kalviron/framework/terminal/t_screen_buffer.h"
#include "kalviron/framework/terminal/t_wake_handle.h"
#include "kalviron/framework/terminal/terminal.h"
#include "kalviron/framework/terminal/utf8_text.h"
