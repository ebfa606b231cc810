# SPDX-License-Identifier: MIT
# -*- coding: utf-8 -*-
# Copyright: 2026 The KALVIRON utility developers

from __future__ import (absolute_import, division, print_function)
__metaclass__ = type

import os

from ansible_collections.kalviron.regs.plugins.modules import kalviron_regs_info
from ansible_collections.kalviron.regs.tests.unit.module_runner import run_module


def info(host, paths, check_mode=False):
    return run_module(kalviron_regs_info.main, dict(paths=paths, executable=host.regs),
                      host.work, check_mode)


def test_each_path_is_reported_for_what_it_is(host):
    good = host.file
    host.tool('set', good, 'KEN=1')
    text = os.path.join(host.etc, 'notes.txt')
    with open(text, 'w') as notes:
        notes.write('not a register file\n')
    missing = os.path.join(host.etc, 'none.reg')
    dangling = os.path.join(host.etc, 'dangling.reg')
    os.symlink(missing, dangling)
    before = host.snapshot()
    for check_mode in (False, True):
        result = info(host, [good, text, missing, host.etc, dangling], check_mode)
        files = result['files']
        assert not result.get('failed') and not result['changed']
        assert files[good] == dict(host.shown(good), path=good, exists=True)
        assert files[missing] == {'path': missing, 'exists': False}
        assert files[dangling] == {'path': dangling, 'exists': False}
        assert files[text]['exists'] and files[text]['error'] == \
            'kalviron-regs: %s: too short for a register file (31 bytes)' % text
        assert files[host.etc]['error'] == 'kalviron-regs: %s: not a regular file' % host.etc
        assert 'bits' not in files[text] and result['processor'] == host.shown()
    assert host.snapshot() == before


def test_the_processor_alone_and_one_that_cannot_be_read(host):
    assert info(host, [])['processor']['source'] == 'processor'
    os.mkdir(host.chip)
    result = info(host, [])
    assert result['failed'] and 'processor state file %s' % host.chip in result['msg']
