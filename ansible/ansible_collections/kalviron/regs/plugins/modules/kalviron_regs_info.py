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
    files, through the host's C(kalviron-regs show --json) (argument lists, never a shell).
  - Changes nothing, so it runs the same in check mode.
author:
  - The KALVIRON utility developers (@kalviron)
requirements:
  - C(kalviron-regs) on the managed host (the C(kalviron) Debian package).
options:
  paths:
    description:
      - Register files to read as well. One that C(kalviron-regs) cannot read (missing, not a
        register file) fails the task with its reason.
    type: list
    elements: path
    default: []
  executable:
    description:
      - The C(kalviron-regs) to run, by name on the host's C(PATH) or by path.
    type: path
    default: kalviron-regs
extends_documentation_fragment:
  - ansible.builtin.action_common_attributes
attributes:
  check_mode:
    support: full
  diff_mode:
    support: none
  platform:
    platforms: posix
notes:
  - The simulated processor of builds without the chip reads C(KALVIRON_CPU_STATE); give it
    through the task's C(environment).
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
      - regs.processor.registers == regs.files['/etc/kalviron/boot.reg'].registers
      - regs.processor.bits.KEN == 1
'''

RETURN = r'''
processor:
  description: The processor's fields as C(kalviron-regs show --json) gives them; C(source) is C(processor).
  returned: success
  type: dict
  contains:
    source:
      description: C(processor), or the file's path.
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
      description: C(NCR1) to C(NCR4), each with C(start) (six hex digits), C(address) (bytes), C(size) and C(size_code).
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
  description: Each of I(paths), mapped to its fields in the same form.
  returned: success
  type: dict
  sample: {/etc/kalviron/boot.reg: {source: /etc/kalviron/boot.reg, bits: {KEN: 1}}}
'''

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.kalviron.regs.plugins.module_utils.regs_tool import RegsTool


def main():
    module = AnsibleModule(
        argument_spec=dict(
            paths=dict(type='list', elements='path', default=[]),
            executable=dict(type='path', default='kalviron-regs'),
        ),
        supports_check_mode=True,
    )
    tool = RegsTool(module, module.params['executable'])
    paths = module.params['paths']
    processor = tool.show_json([])[0]
    files = dict(zip(paths, tool.show_json(paths))) if paths else {}
    module.exit_json(changed=False, processor=processor, files=files)


if __name__ == '__main__':
    main()
