#!/usr/bin/python
# SPDX-License-Identifier: MIT
# -*- coding: utf-8 -*-
# Copyright: 2026 The KALVIRON utility developers

from __future__ import (absolute_import, division, print_function)
__metaclass__ = type

DOCUMENTATION = r'''
---
module: kalviron_regs_info
short_description: Read the KALVIRON processor's registers and register files
version_added: "1.20.0"
description:
  - Reads the processor's cache configuration registers and, for the I(paths) given, register
    files, through the host's C(kalviron-regs show --json).
  - A path with nothing there is reported with C(exists) false; one that is there but cannot be
    read as a register file is reported with C(exists) true and its C(error). Neither fails the
    task; a processor that cannot be read does.
  - Changes nothing, so it runs the same in check mode.
author:
  - The KALVIRON utility developers (@kalviron)
options:
  paths:
    description:
      - Register files to read as well.
    type: list
    elements: path
    default: []
extends_documentation_fragment:
  - ansible.builtin.action_common_attributes
  - kalviron.regs.regs
attributes:
  check_mode:
    support: full
  diff_mode:
    support: none
  platform:
    platforms: posix
seealso:
  - module: kalviron.regs.kalviron_regs
'''

EXAMPLES = r'''
- name: Read the processor and the boot file
  kalviron.regs.kalviron_regs_info:
    paths:
      - /etc/kalviron/boot.reg
  register: regs

- name: The processor holds the boot file, with the cache enabled
  ansible.builtin.assert:
    that:
      - regs.files['/etc/kalviron/boot.reg'].exists
      - regs.processor.registers == regs.files['/etc/kalviron/boot.reg'].registers
      - regs.processor.bits.KEN == 1

- name: Report the hosts that have no boot file yet
  ansible.builtin.debug:
    msg: "{{ inventory_hostname }} has no boot file"
  when: not regs.files['/etc/kalviron/boot.reg'].exists
'''

RETURN = r'''
processor:
  description: The processor's fields as C(kalviron-regs show --json) gives them.
  returned: success
  type: dict
  contains:
    source:
      description: C(processor).
      type: str
      returned: always
    bits:
      description: The nine named bits, C(NC0) to C(RPL), each 0 or 1.
      type: dict
      returned: always
    ccr1_bits_7_1:
      description: CCR1 with bit 0 (RPL) cleared.
      type: int
      returned: always
    regions:
      description: C(NCR1) to C(NCR4), each with C(start) (six hex digits), C(address) (bytes),
        C(size) and C(size_code).
      type: dict
      returned: always
    registers:
      description: The ten register bytes by index, C(C0) to C(CF).
      type: dict
      returned: always
  sample:
    source: processor
    bits: {NC0: 0, NC1: 0, A20M: 0, KEN: 1, FLUSH: 0, BARB: 0, CO: 0, SUSPEND: 0, RPL: 1}
    ccr1_bits_7_1: 0
    regions:
      NCR1: {start: "0A0000", address: 655360, size: 128K, size_code: 6}
      NCR2: {start: "000000", address: 0, size: disabled, size_code: 0}
      NCR3: {start: "000000", address: 0, size: disabled, size_code: 0}
      NCR4: {start: "000000", address: 0, size: disabled, size_code: 0}
    registers: {C0: 8, C1: 1, C5: 10, C6: 6, C8: 0, C9: 0, CB: 0, CC: 0, CE: 0, CF: 0}
files:
  description: Each of I(paths), mapped to what was found there.
  returned: success
  type: dict
  contains:
    path:
      description: The path, as given.
      type: str
      returned: always
    exists:
      description: Whether anything has that name (a link that leads nowhere counts as nothing).
      type: bool
      returned: always
    error:
      description: Why what is there is not read as a register file, as C(kalviron-regs) says
        it.
      type: str
      returned: when it is there but cannot be read as a register file
    source:
      description: The path, as C(kalviron-regs show --json) gives it.
      type: str
      returned: for a register file
    bits:
      description: As in I(processor).
      type: dict
      returned: for a register file
    ccr1_bits_7_1:
      description: As in I(processor).
      type: int
      returned: for a register file
    regions:
      description: As in I(processor).
      type: dict
      returned: for a register file
    registers:
      description: As in I(processor).
      type: dict
      returned: for a register file
  sample:
    /etc/kalviron/boot.reg: {path: /etc/kalviron/boot.reg, exists: true,
                             source: /etc/kalviron/boot.reg, bits: {KEN: 1}}
    /etc/kalviron/none.reg: {path: /etc/kalviron/none.reg, exists: false}
    /etc/passwd: {path: /etc/passwd, exists: true,
                  error: "kalviron-regs: /etc/passwd: not a register file"}
'''

import json
import os

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.kalviron.regs.plugins.module_utils.regs_tool import (
    RegsTool, split_stderr)


def without_advice(shown):
    """A show --json object as this module returns it: the fields, not what check advises."""
    shown.pop('advice', None)
    return shown


def shown_alone(tool, path):
    """One file on its own: its show --json object, or kalviron-regs' reason it has none."""
    rc, out, err = tool.run(['show', '--json', '--', path])
    if rc == 0:
        try:
            return without_advice(json.loads(out)), None
        except ValueError as error:
            return None, 'kalviron-regs show --json printed no JSON: %s' % error
    warnings, reason = split_stderr(err)
    for line in warnings:
        tool.warn(line)
    return None, reason or 'kalviron-regs failed without a reason'


def read_files(tool, paths):
    """Each path's entry: one show for them all; only when it fails, each file on its own, to
    tell which failed and why."""
    files = dict((path, dict(path=path, exists=os.path.exists(path))) for path in paths)
    there = [path for path in files if files[path]['exists']]
    if not there:
        return files
    rc, out, err = tool.run(['show', '--json', '--'] + there)
    if rc == 0:
        try:
            found = [json.loads(line) for line in out.splitlines() if line.strip()]
        except ValueError:
            found = []
        if len(found) == len(there):
            for path, shown in zip(there, found):
                files[path].update(without_advice(shown))
            return files
    for path in there:
        shown, error = shown_alone(tool, path)
        files[path].update(shown or dict(error=error))
    return files


def main():
    module = AnsibleModule(
        argument_spec=dict(
            paths=dict(type='list', elements='path', default=[]),
            executable=dict(type='path', default='kalviron-regs'),
        ),
        supports_check_mode=True,
    )
    tool = RegsTool(module, module.params['executable'])
    processor = tool.show_json([])[0]
    module.exit_json(changed=False, processor=processor,
                     files=read_files(tool, module.params['paths']))


if __name__ == '__main__':
    main()
