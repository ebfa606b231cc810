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
  - Every name and value is checked by C(kalviron-regs set) itself on a temporary copy of the
    file, so a bad one fails the task with its own one-line reason and the file is left as it
    was.
  - The file is written only when its registers differ from the wanted ones, and the processor
    written only when it differs from the file in a field C(kalviron-regs diff) compares; a
    converged host is left alone, the file's bytes and modification time included.
  - In check mode nothing is written and no state is touched; the task reports what would
    change, and with C(--diff) shows the C(kalviron-regs show) text before and after. A task
    that a run would fail on the file's side (a missing folder, a file that is no register file,
    a refused value, no permission, an unknown owner) fails in check mode too, with the same
    message.
  - When a step fails after the host was changed (the file written, say, and then the apply
    refused), the task still reports C(changed), and its message says what was done before.
author:
  - The KALVIRON utility developers (@kalviron)
options:
  path:
    description:
      - The register file to keep. The C(kalviron-apply) service applies
        C(/etc/kalviron/boot.reg) at boot.
      - Its folder must exist. An existing file must be a register file of exactly one record
        (31 bytes); anything else fails the task with the reason C(kalviron-regs) gives, and is
        left alone.
    type: path
    default: /etc/kalviron/boot.reg
  state:
    description:
      - C(present) keeps the file with the fields of I(registers).
      - C(absent) removes it (with I(backup), after a copy); nothing there is no change. A file
        that is no register file is not removed, and the task fails with the reason.
    type: str
    choices: [present, absent]
    default: present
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
        the processor's registers as they are now (C(kalviron-regs save)), the one case besides
        I(apply) in which the processor is read; a processor that cannot be read then fails the
        task and says so.
    type: str
    choices: [zero, processor]
    default: zero
  apply:
    description:
      - Also make the processor match the file. The processor is read once, in the same
        C(kalviron-regs show) call as the file, and applied (C(kalviron-regs apply), the
        cache-safe write sequence) only when it differs from the file; an apply that the
        processor could not keep fails the task, with C(changed) if the file was written.
      - Without it the processor is not read at all (unless I(base) asks for it), so a host
        whose processor cannot be read still has its file kept.
    type: bool
    default: false
  check:
    description:
      - Pass on as warnings what C(kalviron-regs check) advises against in the file as it will
        be (a region whose start is no multiple of its size, a 4G region at 000000, the
        display memory left cached).
    type: bool
    default: true
  backup:
    description:
      - Before the file is changed or removed, copy it beside itself under a name with the time
        (C(boot.reg.PID.YYYY-MM-DD@HH:MM:SS~)); the copy's path is returned in I(backup_file).
    type: bool
    default: false
extends_documentation_fragment:
  - ansible.builtin.action_common_attributes
  - ansible.builtin.files
  - kalviron.regs.regs
attributes:
  check_mode:
    support: full
  diff_mode:
    support: full
    details: The file's C(kalviron-regs show) text, with I(apply) the processor's, and the file's
      attributes.
  platform:
    platforms: posix
seealso:
  - module: kalviron.regs.kalviron_regs_info
  - module: ansible.builtin.file
'''

EXAMPLES = r'''
- name: Keep the boot configuration and apply it now
  kalviron.regs.kalviron_regs:
    registers:
      KEN: 1
      NCR1: "0A0000:128K"
      NCR2: disabled
      CCR1: "01:01"
    apply: true

- name: Start a new file from what the processor holds, with the cache enabled, root's alone
  kalviron.regs.kalviron_regs:
    path: /etc/kalviron/lab.reg
    base: processor
    registers:
      ken: 1
    owner: root
    group: root
    mode: "0600"

- name: Change the boot file, keeping a copy of the old one
  kalviron.regs.kalviron_regs:
    registers:
      NC1: 1
    backup: true
  register: boot

- name: Say where the copy went
  ansible.builtin.debug:
    msg: "The old boot file is {{ boot.backup_file }}"
  when: boot.backup_file is defined

- name: Keep the file without the advice of kalviron-regs check as warnings
  kalviron.regs.kalviron_regs:
    registers:
      NCR4: "000000:4G"
    check: false

- name: No boot file on this host
  kalviron.regs.kalviron_regs:
    state: absent

- name: See what would change on every host, writing nothing
  kalviron.regs.kalviron_regs:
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
  returned: with state=present
  type: dict
  contains:
    source:
      description: I(path).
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
    - With I(apply), the processor's fields in the same form, C(source) C(processor), after the
      task (in check mode, as they would be), which are the file's once the processor holds it.
  returned: with apply=true
  type: dict
file_changed:
  description: Whether the file was (in check mode, would be) written or removed.
  returned: success
  type: bool
processor_changed:
  description: Whether the processor was (in check mode, would be) written; always false
    without I(apply).
  returned: success
  type: bool
file_differences:
  description: The fields in which the file as it was differs from the file as wanted (none for
    a missing file).
  returned: success
  type: list
  elements: dict
  contains:
    field:
      description: The field's name as C(kalviron-regs diff) prints it (C(NC0) to C(RPL),
        C(CCR1[7:1]), C(NCR1) to C(NCR4)).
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
  description: With I(apply), the fields in which the processor differed from the file, in the
    same form.
  returned: success
  type: list
  elements: dict
  contains:
    field:
      description: The field's name, as in I(file_differences).
      type: str
      returned: always
    before:
      description: The processor's value.
      type: raw
      returned: always
    after:
      description: The file's value, which the processor now holds.
      type: raw
      returned: always
  sample: [{field: KEN, before: 0, after: 1}]
backup_file:
  description: The copy made of the file before it was changed or removed.
  returned: when backup=true and the file was changed or removed
  type: str
  sample: /etc/kalviron/boot.reg.2416.2027-01-03@06:12:40~
'''

import os
import shutil
import tempfile

from ansible.module_utils.six import integer_types, string_types
from ansible_collections.kalviron.regs.plugins.module_utils.file_side import (
    current_bytes, require_folder, require_owner_group, require_removable)
from ansible_collections.kalviron.regs.plugins.module_utils.kept_module import KeptModule
from ansible_collections.kalviron.regs.plugins.module_utils.regs_tool import (
    RegsTool, field_differences)

DEFAULT_PATH = '/etc/kalviron/boot.reg'
# The wanted file is a scratch copy: in memory, kalviron-regs' flush of it to disk costs nothing.
SCRATCH = '/dev/shm'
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
    return [dict(field=field, before=before, after=after) for field, before, after in found]


def make_wanted(module, tool, wanted, current):
    """Writes the file as wanted to `wanted`: the file's bytes, or its base, with the fields set."""
    if current is not None:
        with open(wanted, 'wb') as copy:
            copy.write(current)
    elif module.params['base'] == 'processor':
        tool.call(['save', '--', wanted], context='base: processor: cannot read the processor')
    tool.call(['set', '--', wanted] +
              (assignments(module, module.params['registers']) or [NO_CHANGE]))


def attributes(module, path):
    """Sets mode, owner and group as asked (in check mode, tells whether it would): (changed, diff)."""
    found = {}
    changed = module.set_fs_attributes_if_different(
        module.load_file_common_arguments(module.params, path=path), False, found)
    if not found.get('before'):
        return changed, []
    return changed, [dict(before_header=path + ' (attributes)', after_header=path + ' (attributes)',
                          before=found['before'], after=found['after'])]


def predict(module, tool, path, wanted):
    """What the task will change, found and checked before anything is written: the result
    without `changed`, and the diff entries of the file and the processor."""
    current = current_bytes(module, tool, path)
    exists = current is not None
    require_owner_group(module)
    make_wanted(module, tool, wanted, current)
    apply = module.params['apply']
    # Without apply the processor is not read; with it, once, beside the files.
    shown = tool.show_json([wanted] + ([path] if exists else []), processor=apply)
    after = shown[0]
    file_changed = not exists or shown[1]['registers'] != after['registers']
    if file_changed:
        require_folder(module, path, exists)
    if module.params['check']:
        for advice in tool.advice(wanted):
            tool.warn(advice)
    # The fields diff compares, which together hold every bit of the registers.
    processor_found = field_differences(shown[-1], after) if apply else []
    result = dict(file=after, file_changed=file_changed,
                  processor_changed=bool(processor_found),
                  file_differences=before_after(field_differences(shown[1], after))
                  if exists and file_changed else [],
                  processor_differences=before_after(processor_found))
    if apply:
        result['processor'] = dict(after, source='processor')
    diff = []
    if module._diff and file_changed:
        diff.append(dict(before_header=path, after_header=path,
                         before=tool.show_text(path) if exists else '',
                         after=tool.show_text(wanted)))
    if module._diff and result['processor_changed']:
        diff.append(dict(before_header='processor', after_header='processor',
                         before=tool.show_text(), after=tool.show_text(wanted, 'processor')))
    return result, exists, diff


def keep(module, tool, work):
    """state=present: the file, its attributes and with apply the processor, as wanted."""
    path = module.params['path']
    wanted = os.path.join(work, 'wanted.reg')
    tool.alias(wanted, path)
    result, exists, diff = predict(module, tool, path, wanted)
    if not module.check_mode and result['file_changed']:
        if exists and module.params['backup']:
            result['backup_file'] = module.backup_local(path)
        tool.call(['set', '--', path] + raw_assignments(result['file']))
        module.did('%s written' % path)
    attributes_changed, attribute_diff = attributes(module, path)
    if attributes_changed and not module.check_mode:
        module.did('the attributes of %s set' % path)
    if not module.check_mode and result['processor_changed']:
        # Its exit status says whether the processor kept what it was given.
        tool.call(['apply', '--', path])
        module.did('%s applied to the processor' % path)
    diff += attribute_diff
    if diff:
        result['diff'] = diff
    result['changed'] = (result['file_changed'] or result['processor_changed'] or
                         attributes_changed)
    return result


def remove(module, tool):
    """state=absent: removes the register file, and nothing that is not one."""
    path = module.params['path']
    result = dict(changed=False, file_changed=False, processor_changed=False,
                  file_differences=[], processor_differences=[])
    if current_bytes(module, tool, path) is None:
        return result
    require_removable(module, path)
    # A file that is no register file is left alone, with kalviron-regs' reason.
    if module._diff:
        result['diff'] = [dict(before_header=path, after_header=path,
                               before=tool.show_text(path), after='')]
    else:
        tool.show_json([path])
    result.update(changed=True, file_changed=True)
    if module.check_mode:
        return result
    if module.params['backup']:
        result['backup_file'] = module.backup_local(path)
    try:
        os.unlink(path)
    except OSError as error:
        module.fail_json(msg='%s: cannot remove: %s' % (path, error))
    return result


def main():
    module = KeptModule(
        argument_spec=dict(
            path=dict(type='path', default=DEFAULT_PATH),
            state=dict(type='str', default='present', choices=['present', 'absent']),
            registers=dict(type='dict', default={}),
            base=dict(type='str', default='zero', choices=['zero', 'processor']),
            apply=dict(type='bool', default=False),
            check=dict(type='bool', default=True),
            backup=dict(type='bool', default=False),
            executable=dict(type='path', default='kalviron-regs'),
        ),
        add_file_common_args=True,
        supports_check_mode=True,
    )
    if module.params['state'] == 'absent' and module.params['apply']:
        module.fail_json(msg='apply: true keeps the processor at a file: it needs state: present')
    # kalviron-regs takes an argument with = before any slash for an assignment, and set with
    # assignments alone changes the processor: a relative path is given as ./path.
    if not os.path.isabs(module.params['path']):
        module.params['path'] = os.path.join(os.curdir, module.params['path'])
    tool = RegsTool(module, module.params['executable'])
    if module.params['state'] == 'absent':
        module.exit_json(**remove(module, tool))
    scratch = SCRATCH if os.access(SCRATCH, os.W_OK | os.X_OK) else module.tmpdir
    work = tempfile.mkdtemp(prefix='kalviron-regs-', dir=scratch)
    try:
        result = keep(module, tool, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    module.exit_json(**result)


if __name__ == '__main__':
    main()
