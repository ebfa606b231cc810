#!/usr/bin/python
# SPDX-License-Identifier: MIT
# -*- coding: utf-8 -*-
# Copyright: 2026 The KALVIRON utility developers

from __future__ import (absolute_import, division, print_function)
__metaclass__ = type

DOCUMENTATION = r'''
---
module: kalviron_regs
short_description: Keep a KALVIRON register file, and the processor, as wanted
version_added: "1.20.0"
description:
  - Keeps the named fields of a KALVIRON register file (the 31-byte file that C(kalviron) and
    the C(kalviron-apply) boot service apply) at the values given, and with I(apply) makes the
    processor's cache configuration registers match the file.
  - Drives the host's C(kalviron-regs) with argument lists, never through a shell. Every name
    and value is checked by C(kalviron-regs set) itself on a temporary copy of the file, so a
    bad one fails the task with its own one-line reason and the file is left as it was.
  - The file is written only when its registers differ from the wanted ones, and the processor
    written only when C(kalviron-regs diff) finds it differs from the file; a converged host is
    left alone, the file's bytes and modification time included.
  - In check mode nothing is written and no state is touched; the task reports what would
    change, and with C(--diff) shows the C(kalviron-regs show) text before and after.
author:
  - The KALVIRON utility developers (@kalviron)
requirements:
  - C(kalviron-regs) on the managed host (the C(kalviron) Debian package).
options:
  path:
    description:
      - The register file to keep, usually C(/etc/kalviron/boot.reg), which the
        C(kalviron-apply) service applies at boot.
      - Its folder must exist. An existing file must be a register file; anything else fails
        the task with the reason C(kalviron-regs) gives, and is left alone.
    type: path
    required: true
  registers:
    description:
      - The fields to set, each name mapped to its value exactly as C(kalviron-regs set) takes
        C(NAME=VALUE). Fields not named keep their value in the file (or the one I(base) gives a
        new file).
      - Names are case-insensitive. A bit (C(NC0), C(NC1), C(A20M), C(KEN), C(FLUSH), C(BARB),
        C(CO), C(SUSPEND), C(RPL)) takes C(0) or C(1); YAML integers and booleans are taken for
        them. A region (C(NCR1) to C(NCR4)) takes C(START:SIZE), for instance C(0A0000:128K),
        or C(disabled). A raw register (C(CCR0) or C(C0), C(CCR1) or C(C1), C(C5), C(C6),
        C(C8), C(C9), C(CB), C(CC), C(CE), C(CF)) takes one or two hex digits, optionally
        C(:MASK), so C(CCR1) set to C("01:01") sets RPL alone.
      - An integer stands for the digits it is written with (C(12) for C(C5) is 12h). YAML reads a
        number with a leading zero as octal, one with C(0x) as its value (C(0x12) is 18, so 18h)
        and some numbers with a colon in base 60 (C(1:1) is 61), so quote such values.
      - Later fields win, as in C(kalviron-regs set); a raw register overlaps the region or bits
        it holds.
    type: dict
    default: {}
  base:
    description:
      - What a missing file starts from before I(registers) are set.
      - C(zero) is all registers 0, as C(kalviron-regs set) makes a new file; C(processor) is
        the processor's registers as they are now (C(kalviron-regs save)).
    type: str
    choices: [zero, processor]
    default: zero
  apply:
    description:
      - Also make the processor match the file. It is applied (C(kalviron-regs apply), the
        cache-safe write sequence) only when C(kalviron-regs diff) finds the processor
        differs, and read back afterwards; a processor that does not then hold the file fails
        the task.
    type: bool
    default: false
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
    support: full
    details: The file's C(kalviron-regs show) text and, with I(apply), the processor's.
  platform:
    platforms: posix
notes:
  - The simulated processor of builds without the chip reads C(KALVIRON_CPU_STATE); give it
    through the task's C(environment).
seealso:
  - module: kalviron.regs.kalviron_regs_info
'''

EXAMPLES = r'''
- name: Keep the boot configuration and apply it now
  kalviron.regs.kalviron_regs:
    path: /etc/kalviron/boot.reg
    registers:
      KEN: 1
      NCR1: "0A0000:128K"
      NCR2: disabled
      CCR1: "01:01"
    apply: true

- name: Start a new boot file from what the processor holds, with the cache enabled
  kalviron.regs.kalviron_regs:
    path: /etc/kalviron/boot.reg
    base: processor
    registers:
      ken: 1

- name: See what would change on every host, writing nothing
  kalviron.regs.kalviron_regs:
    path: /etc/kalviron/boot.reg
    registers: "{{ kalviron_registers }}"
    apply: true
  check_mode: true
  diff: true
'''

RETURN = r'''
file:
  description:
    - The file's fields as C(kalviron-regs show --json) gives them, after the task (in check
      mode, as they would be); C(source) is I(path).
  returned: success
  type: dict
  sample:
    source: /etc/kalviron/boot.reg
    bits: {NC0: 0, NC1: 0, A20M: 0, KEN: 1, FLUSH: 0, BARB: 0, CO: 0, SUSPEND: 0, RPL: 1}
    ccr1_bits_7_1: 0
    regions:
      NCR1: {start: "0A0000", address: 655360, size: 128K, size_code: 6}
      NCR2: {start: "000000", address: 0, size: disabled, size_code: 0}
      NCR3: {start: "000000", address: 0, size: disabled, size_code: 0}
      NCR4: {start: "000000", address: 0, size: disabled, size_code: 0}
    registers: {C0: 8, C1: 1, C5: 10, C6: 6, C8: 0, C9: 0, CB: 0, CC: 0, CE: 0, CF: 0}
processor:
  description:
    - The processor's fields in the same form, C(source) C(processor), read after the task (in
      check mode with I(apply), as they would be).
  returned: success
  type: dict
file_changed:
  description: Whether the file was (in check mode, would be) written.
  returned: success
  type: bool
processor_changed:
  description: Whether the processor was (in check mode, would be) written; always false without I(apply).
  returned: success
  type: bool
file_differences:
  description: The fields in which the file as it was differs from the file as wanted (none for a missing file).
  returned: success
  type: list
  elements: dict
  contains:
    field:
      description: The field's name as C(kalviron-regs diff) prints it (C(NC0) to C(RPL), C(CCR1[7:1]), C(NCR1) to C(NCR4)).
      type: str
      returned: always
    before:
      description: Its value before, as in C(kalviron-regs show --json).
      type: raw
      returned: always
    after:
      description: Its value after.
      type: raw
      returned: always
  sample: [{field: NCR1, before: {start: "000000", address: 0, size: disabled, size_code: 0},
            after: {start: "0A0000", address: 655360, size: 128K, size_code: 6}}]
processor_differences:
  description: With I(apply), the fields in which the processor differed from the file, in the same form.
  returned: success
  type: list
  elements: dict
  sample: [{field: KEN, before: 0, after: 1}]
'''

import os
import shutil
import tempfile

from ansible.module_utils.basic import AnsibleModule
from ansible.module_utils.six import integer_types, string_types
from ansible_collections.kalviron.regs.plugins.module_utils.regs_tool import RegsTool

# Changes nothing: a new file from zeros when no field is named.
NO_CHANGE = 'C0=00:00'


def assignments(module, registers):
    """The NAME=VALUE arguments of kalviron-regs set, in the order given."""
    made = []
    for name, value in registers.items():
        if isinstance(value, bool):
            text = '1' if value else '0'
        elif isinstance(value, integer_types):
            text = str(value)
        elif isinstance(value, string_types):
            text = value
        else:
            module.fail_json(msg='registers: the value of %s is neither text nor an integer' % name)
        made.append('%s=%s' % (name, text))
    return made


def raw_assignments(shown):
    """Every register of a show --json object, as assignments that make a file hold exactly it."""
    return ['%s=%02X' % (name, value) for name, value in shown['registers'].items()]


def before_after(found):
    return [dict(field=field, before=before, after=after) for field, before, after in found or []]


def wanted_file(module, tool, path, wanted, exists):
    """Writes the file as wanted to `wanted`: a copy of the file, or its base, with the fields set."""
    if exists:
        try:
            shutil.copyfile(path, wanted)
        except (IOError, OSError) as error:
            tool.call(['show', '--', path])  # its own reason, as a rule
            module.fail_json(msg='%s: %s' % (path, error))
    elif module.params['base'] == 'processor':
        tool.call(['save', '--', wanted])
    tool.call(['set', '--', wanted] + (assignments(module, module.params['registers']) or [NO_CHANGE]))


def keep(module, tool, work):
    path = module.params['path']
    apply = module.params['apply']
    wanted = os.path.join(work, 'wanted.reg')
    tool.alias(wanted, path)
    exists = os.path.exists(path)

    wanted_file(module, tool, path, wanted, exists)
    shown = tool.show_json([wanted] + ([path] if exists else []))
    after = shown[0]
    file_changed = not exists or shown[1]['registers'] != after['registers']
    processor = tool.show_json([])[0]
    processor_found = None
    if apply and processor['registers'] != after['registers']:
        # diff has the last word on whether the processor differs.
        processor_found = tool.differences([wanted])
    processor_changed = processor_found is not None

    result = dict(changed=file_changed or processor_changed, file_changed=file_changed,
                  processor_changed=processor_changed, file_differences=[],
                  processor_differences=[(dict(field=field, before=b, after=a))
                                         for field, a, b in processor_found or []])
    if file_changed and exists:
        result['file_differences'] = before_after(tool.differences([path, wanted]))
    diff = []
    if module._diff and file_changed:
        diff.append(dict(before_header=path, after_header=path,
                         before=tool.show_text(path) if exists else '',
                         after=tool.show_text(wanted)))
    if module._diff and processor_changed:
        diff.append(dict(before_header='processor', after_header='processor',
                         before=tool.show_text(), after=tool.show_text(wanted, 'processor')))

    if module.check_mode:
        if processor_changed:
            processor = dict(after, source='processor')
    else:
        if file_changed:
            tool.call(['set', '--', path] + raw_assignments(after))
        if processor_changed:
            tool.call(['apply', '--', path])
            processor = tool.show_json([])[0]
            if processor['registers'] != after['registers']:
                module.fail_json(msg='after kalviron-regs apply %s the processor does not hold it'
                                 % path, file=after, processor=processor)
    if diff:
        result['diff'] = diff
    result.update(file=after, processor=processor)
    return result


def main():
    module = AnsibleModule(
        argument_spec=dict(
            path=dict(type='path', required=True),
            registers=dict(type='dict', default={}),
            base=dict(type='str', default='zero', choices=['zero', 'processor']),
            apply=dict(type='bool', default=False),
            executable=dict(type='path', default='kalviron-regs'),
        ),
        supports_check_mode=True,
    )
    tool = RegsTool(module, module.params['executable'])
    work = tempfile.mkdtemp(prefix='kalviron-regs-', dir=module.tmpdir)
    try:
        result = keep(module, tool, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    module.exit_json(**result)


if __name__ == '__main__':
    main()
