// SPDX-License-Identifier: MIT
// <kalviron/base.h>: the whole public surface of libkalviron-base, the counted strings and
// character sets every library of kalviron stands on.
#pragma once

#include "kalviron/base/char_set.h"
#include "kalviron/base/counted_string.h"
