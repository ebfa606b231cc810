// SPDX-License-Identifier: MIT
// <kalviron/base.h>: the whole public surface of libkalviron-base, the counted strings,
// character sets, code page 437 (with the conversion of UTF-8 text to it) and the graphemes and
// widths of UTF-8 text, that every library of kalviron stands on.
#pragma once

#include "kalviron/base/char_set.h"
#include "kalviron/base/code_page_437.h"
#include "kalviron/base/counted_string.h"
#include "kalviron/base/unicode_text.h"
#include "kalviron/base/utf8_decoder.h"
#include "kalviron/base/utf8_to_cp437.h"
