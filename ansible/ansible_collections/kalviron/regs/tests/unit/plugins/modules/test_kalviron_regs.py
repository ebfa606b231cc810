# SPDX-License-Identifier: MIT
# -*- coding: utf-8 -*-
# Copyright: 2026 The KALVIRON utility developers

from __future__ import (absolute_import, division, print_function)
__metaclass__ = type

import os
import subprocess

import pytest

from ansible_collections.kalviron.regs.plugins.modules import kalviron_regs
from ansible_collections.kalviron.regs.tests.unit.module_runner import run_module

WANTED = {'KEN': 1, 'NCR1': '0A0000:128K'}


def keep(host, check_mode=False, diff=False, **args):
    args.setdefault('path', host.file)
    args.setdefault('executable', host.regs)
    return run_module(kalviron_regs.main, args, host.work, check_mode, diff)


@pytest.mark.parametrize('args, message', [
    ({'registers': {'KEN': [1]}}, 'registers: the value of KEN is neither text nor an integer'),
    ({'registers': ['KEN']}, 'registers'),
    ({'state': 'gone'}, 'value of state must be one of: present, absent'),
    ({'base': 'chip'}, 'value of base must be one of: zero, processor'),
    ({'state': 'absent', 'apply': True}, 'apply: true keeps the processor at a file'),
    ({'executable': '/nonexistent/kalviron-regs'}, 'is not an executable file'),
    ({'registers': {'KEN': 2}}, 'KEN=2: a bit is 0 or 1'),
    ({'registers': {'NCR5': 'disabled'}}, 'NCR5=disabled: no field of that name'),
])
def test_argument_errors_fail_and_write_nothing(host, args, message):
    result = keep(host, **dict({'registers': WANTED}, **args))
    assert result['failed'] and message in result['msg'] and not result.get('changed')
    assert 'wanted.reg' not in result['msg'] + result.get('stderr', '')
    assert host.snapshot() == {}


def no_folder(host):
    return dict(path=os.path.join(host.root, 'missing', 'boot.reg'))


def not_a_register_file(host):
    with open(host.file, 'w') as text:
        text.write('not a register file\n')
    return {}


def a_folder(host):
    os.mkdir(host.file)
    return {}


def refused_region(host):
    return dict(registers={'NCR1': '0A0100:128K'})


def unknown_owner(host):
    return dict(owner='no-such-user-of-kalviron')


def unknown_group(host):
    return dict(group='no-such-group-of-kalviron')


def immutable(*paths):
    if subprocess.call(['chattr', '+i'] + list(paths), stderr=subprocess.DEVNULL) != 0:
        pytest.skip('no immutable files here')


def no_permission(host):
    """Neither a new file in the folder nor new bytes in the file itself."""
    host.tool('set', host.file, 'KEN=0')
    immutable(host.file, host.etc)
    return {}


def no_permission_for_a_new_file(host):
    immutable(host.etc)
    return {}


def no_permission_for_a_backup(host):
    host.tool('set', host.file, 'KEN=0')
    immutable(host.etc)
    return dict(backup=True)


@pytest.mark.parametrize('setup', [no_folder, not_a_register_file, a_folder, refused_region,
                                   unknown_owner, unknown_group, no_permission,
                                   no_permission_for_a_new_file, no_permission_for_a_backup])
def test_check_mode_fails_as_the_run_does(host, setup):
    args = dict(dict(registers=WANTED), **setup(host))
    try:
        before = host.snapshot()
        predicted = keep(host, check_mode=True, **args)
        run = keep(host, **args)
        after = host.snapshot()
    finally:
        subprocess.call(['chattr', '-i', host.etc] +
                        ([host.file] if os.path.exists(host.file) else []),
                        stderr=subprocess.DEVNULL)
    assert predicted.get('failed') and run.get('failed'), (predicted, run)
    assert predicted['msg'] == run['msg']
    assert not predicted.get('changed') and not run.get('changed')
    assert after == before


def test_a_new_file_is_predicted_made_and_then_left_alone(host):
    predicted = keep(host, check_mode=True, diff=True, registers=WANTED)
    assert predicted['changed'] and predicted['file_changed'] and host.snapshot() == {}
    assert predicted['diff'][0]['before'] == '' and 'NCR1       0A0000  128K' in \
        predicted['diff'][0]['after']
    made = keep(host, registers=WANTED)
    assert made['changed'] and made['file'] == host.shown(host.file)
    assert made['file']['bits']['KEN'] == 1 and made['file']['source'] == host.file
    before = host.snapshot()
    for check_mode in (True, False):
        again = keep(host, check_mode=check_mode, diff=True, registers=WANTED)
        assert not again['changed'] and 'diff' not in again and again['file_differences'] == []
    assert host.snapshot() == before


def test_a_changed_field_is_reported_before_and_after(host):
    host.tool('set', host.file, 'NC1=1', 'NCR2=100000:64K')
    result = keep(host, check_mode=True, registers={'NCR2': 'disabled', 'KEN': 1})
    assert [d['field'] for d in result['file_differences']] == ['KEN', 'NCR2']
    assert result['file_differences'][1]['before']['size'] == '64K'
    assert result['file_differences'][1]['after']['size'] == 'disabled'
    result = keep(host, registers={'NCR2': 'disabled', 'KEN': 1})
    shown = host.shown(host.file)
    assert result['changed'] and shown['bits']['NC1'] == 1 and shown['bits']['KEN'] == 1


def test_a_new_file_from_the_processor(host):
    staged = os.path.join(host.root, 'staged.reg')
    host.tool('set', staged, 'NC0=1')
    host.tool('apply', staged)
    result = keep(host, base='processor', registers={'KEN': 1})
    assert result['changed'] and result['file']['bits']['NC0'] == 1


def test_apply_changes_the_processor_once(host):
    predicted = keep(host, check_mode=True, diff=True, registers=WANTED, apply=True)
    assert predicted['processor_changed'] and host.shown()['bits']['KEN'] == 0
    assert [entry['before_header'] for entry in predicted['diff']] == [host.file, 'processor']
    result = keep(host, registers=WANTED, apply=True)
    assert result['processor_changed'] and host.shown()['registers'] == result['file']['registers']
    assert {'field': 'KEN', 'before': 0, 'after': 1} in result['processor_differences']
    assert result['processor'] == dict(result['file'], source='processor')
    again = keep(host, registers=WANTED, apply=True)
    assert not again['changed'] and not again['processor_changed']


@pytest.fixture
def unreadable_processor(host):
    os.mkdir(host.chip)


def test_without_apply_the_processor_is_not_read(host, unreadable_processor):
    result = keep(host, registers=WANTED)
    assert result['changed'] and 'processor' not in result and not result.get('warnings')
    assert keep(host, registers=WANTED, apply=True)['failed']


def test_a_processor_base_that_cannot_be_read_says_so(host, unreadable_processor):
    result = keep(host, registers=WANTED, base='processor')
    assert result['failed'] and result['msg'].startswith(
        'base: processor: cannot read the processor: kalviron-regs: processor state file')
    assert host.snapshot() == {host.chip: 'folder'}


def test_warnings_reach_the_task(host, monkeypatch):
    trace = os.path.join(host.root, 'no-such-folder', 'trace')
    monkeypatch.setenv('KALVIRON_CPU_TRACE', trace)
    result = keep(host, registers={'NCR4': '000000:4G'}, apply=True)
    monkeypatch.delenv('KALVIRON_CPU_TRACE')
    warnings = result.get('warnings', [])
    assert any('processor trace %s' % trace in line for line in warnings), warnings
    assert '%s: NCR4: a 4G region at 000000 turns the cache off for everything' % host.file \
        in warnings
    assert not any('wanted.reg' in line for line in warnings)
    quiet = keep(host, registers={'NCR4': '000000:4G'}, check=False)
    assert not quiet.get('warnings')


def test_a_failure_gives_its_last_line_as_the_reason_and_the_others_as_warnings(host):
    failing = host.script('failing-regs', '[ "$1" = show ] && { echo "kalviron-regs: first" >&2; '
                          'echo "kalviron-regs: the reason" >&2; echo "usage: ..." >&2; exit 2; }')
    result = keep(host, registers=WANTED, executable=failing)
    assert result['failed'] and result['msg'] == 'kalviron-regs: the reason'
    assert result['warnings'] == ['kalviron-regs: first']


def test_a_damaged_processor_state_fails_the_apply_and_stays(host):
    with open(host.chip, 'w') as damaged:
        damaged.write('damaged')
    result = keep(host, registers=WANTED, apply=True)
    assert result['failed'] and 'processor state file %s unusable' % host.chip in result['msg']
    with open(host.chip) as chip:
        assert chip.read() == 'damaged'


def test_a_failed_apply_after_the_write_still_reports_changed(host):
    refusing = host.script('refusing-regs', '[ "$1" = apply ] && '
                           '{ echo "kalviron-regs: the processor refused" >&2; exit 2; }')
    result = keep(host, registers=WANTED, apply=True, executable=refusing)
    assert result['failed'] and result['changed']
    assert result['msg'] == ('kalviron-regs: the processor refused (done before this failure: '
                             '%s written)' % host.file)
    assert host.shown(host.file)['bits']['KEN'] == 1


def test_an_apply_the_processor_cannot_keep_fails_after_the_write(host):
    host.tool('set', 'NC1=1')  # makes the processor's state file, to be made unwritable
    immutable(host.chip)
    try:
        result = keep(host, registers=WANTED, apply=True)
    finally:
        subprocess.call(['chattr', '-i', host.chip])
    assert result['failed'] and result['changed']
    assert 'processor state file %s cannot be written' % host.chip in result['msg']
    assert result['msg'].endswith('(done before this failure: %s written)' % host.file)
    assert host.shown(host.file)['bits']['KEN'] == 1 and host.shown()['bits']['KEN'] == 0


def test_file_attributes_are_kept(host):
    keep(host, registers=WANTED, mode='0600')
    assert os.stat(host.file).st_mode & 0o777 == 0o600
    predicted = keep(host, check_mode=True, diff=True, registers=WANTED, mode='0644')
    assert predicted['changed'] and not predicted['file_changed']
    assert os.stat(host.file).st_mode & 0o777 == 0o600
    assert predicted['diff'][-1]['before'] == {'mode': '0600'}
    assert predicted['diff'][-1]['after'] == {'mode': '0644'}
    result = keep(host, registers=WANTED, mode='0644', owner='0', group='0')
    assert result['changed'] and os.stat(host.file).st_mode & 0o777 == 0o644
    assert not keep(host, registers=WANTED, mode='0644', owner='0', group='0')['changed']
    # A file rewritten with a new field keeps the mode asked for.
    keep(host, registers={'NC1': 1}, mode='0640')
    assert os.stat(host.file).st_mode & 0o777 == 0o640


def test_backup_copies_the_file_before_a_change(host):
    host.tool('set', host.file, 'NC1=1')
    with open(host.file, 'rb') as old:
        old_bytes = old.read()
    assert 'backup_file' not in keep(host, check_mode=True, registers=WANTED, backup=True)
    result = keep(host, registers=WANTED, backup=True)
    backup = result['backup_file']
    assert os.path.dirname(backup) == host.etc and backup.startswith(host.file + '.')
    with open(backup, 'rb') as copy:
        assert copy.read() == old_bytes
    assert 'backup_file' not in keep(host, registers=WANTED, backup=True)


def test_state_absent_removes_the_file(host):
    assert not keep(host, state='absent')['changed']
    host.tool('set', host.file, 'KEN=1')
    predicted = keep(host, state='absent', check_mode=True, diff=True)
    assert predicted['changed'] and os.path.exists(host.file)
    assert 'KEN        1' in predicted['diff'][0]['before'] and predicted['diff'][0]['after'] == ''
    result = keep(host, state='absent', backup=True)
    assert result['changed'] and not os.path.exists(host.file)
    assert os.path.exists(result['backup_file'])
    assert not keep(host, state='absent')['changed']


def test_a_file_that_takes_new_bytes_is_kept_in_a_folder_that_takes_no_new_file(host):
    host.tool('set', host.file, 'KEN=0')
    immutable(host.etc)
    try:
        predicted = keep(host, check_mode=True, registers=WANTED)
        result = keep(host, registers=WANTED)
        shown = host.shown(host.file)
    finally:
        subprocess.call(['chattr', '-i', host.etc])
    assert predicted['changed'] and result['changed'] and shown['bits']['KEN'] == 1, result


def test_state_absent_in_a_folder_that_takes_no_change_fails_in_check_mode_too(host):
    host.tool('set', host.file, 'KEN=1')
    immutable(host.etc)
    try:
        predicted = keep(host, state='absent', check_mode=True)
        result = keep(host, state='absent')
    finally:
        subprocess.call(['chattr', '-i', host.etc])
    assert predicted['failed'] and result['failed'] and predicted['msg'] == result['msg']
    assert os.path.exists(host.file)


def test_state_absent_leaves_what_is_no_register_file(host):
    not_a_register_file(host)
    before = host.snapshot()
    result = keep(host, state='absent')
    assert result['failed'] and 'too short for a register file' in result['msg']
    assert host.snapshot() == before


def test_a_relative_path_that_reads_as_an_assignment_is_a_file(host, monkeypatch):
    monkeypatch.chdir(host.etc)
    chip = host.shown()
    result = keep(host, path='KEN=0', registers={'NC1': 1}, apply=True)
    assert result['changed'] and host.shown(os.path.join(host.etc, 'KEN=0'))['bits']['NC1'] == 1
    assert host.shown()['bits']['NC1'] == 1 and chip['bits']['NC1'] == 0
    assert not keep(host, path='KEN=0', registers={'NC1': 1}, apply=True)['changed']


def test_path_defaults_to_the_boot_file(host):
    args = dict(registers=WANTED, executable=host.regs)
    result = run_module(kalviron_regs.main, args, host.work, check_mode=True)
    if not os.path.isdir('/etc/kalviron'):
        assert result['failed'] and result['msg'].startswith('/etc/kalviron/boot.reg: ')
    else:
        assert result.get('file', {}).get('source') == '/etc/kalviron/boot.reg' or result['failed']


@pytest.mark.parametrize('args, most', [
    (dict(check=False), 2),
    (dict(), 2),
    (dict(check=False, apply=True), 2),
    (dict(apply=True), 2),
])
def test_processes_of_a_converged_task(host, args, most):
    keep(host, registers=WANTED, apply=True)
    result = keep(host, registers=WANTED, executable=host.counting(), **args)
    started = host.processes()
    assert not result.get('changed') and len(started) <= most, started


def processor_drifted(host):
    keep(host, registers=WANTED, apply=True)
    host.tool('set', 'KEN=0')


@pytest.mark.parametrize('setup, args, most', [
    (None, dict(), 4),
    (processor_drifted, dict(apply=True), 4),
    (None, dict(apply=True, check=False), 4),
    # set, show (with check's advice), the file's write and the apply.
    (None, dict(apply=True), 4),
])
def test_processes_of_a_changing_task(host, setup, args, most):
    if setup:
        setup(host)
    result = keep(host, registers=WANTED, executable=host.counting(), **args)
    started = host.processes()
    assert result['changed'] and len(started) <= most, started
    assert result['processor_changed'] == bool(args.get('apply'))
