# SPDX-License-Identifier: MIT
# -*- coding: utf-8 -*-
# Copyright: 2026 The KALVIRON utility developers

from __future__ import (absolute_import, division, print_function)
__metaclass__ = type


class ModuleDocFragment(object):
    """What both modules take and say of kalviron-regs."""

    DOCUMENTATION = r'''
options:
  executable:
    description:
      - The C(kalviron-regs) to run, by name on the host's C(PATH) or by path.
    type: path
    default: kalviron-regs
requirements:
  - C(kalviron-regs) on the managed host (the C(kalviron) Debian package).
notes:
  - Every C(kalviron-regs) process is started with an argument list, never through a shell.
  - What C(kalviron-regs) warns of on its standard error (a processor trace that cannot be
    written, for instance) is passed on as the task's warnings. A damaged processor state, a
    state path that is no regular file, or a lock another process holds longer than
    C(kalviron-regs) waits, fails the task that reads the processor with that reason, and the
    state is left as it was.
  - The simulated processor of builds without the chip reads C(KALVIRON_CPU_STATE); give it
    through the task's C(environment).
'''
