# SPDX-License-Identifier: MIT
# -*- coding: utf-8 -*-
# Copyright: 2026 The KALVIRON utility developers
"""A host for the modules: a folder for register files and a simulated processor of its own,
driven by the kalviron-regs found on PATH (the tests skip without one)."""

from __future__ import (absolute_import, division, print_function)
__metaclass__ = type

import json
import os
import shutil
import subprocess

import pytest


class Host(object):

    def __init__(self, root, regs):
        self.root, self.regs = root, regs
        self.etc = os.path.join(root, 'etc')
        self.work = os.path.join(root, 'work')
        os.makedirs(self.etc)
        os.makedirs(self.work)
        self.chip = os.path.join(root, 'chip')
        self.file = os.path.join(self.etc, 'boot.reg')
        self.log = os.path.join(root, 'processes.log')

    def tool(self, *args):
        """kalviron-regs on this host's chip; its stdout, failing the test on an error."""
        run = subprocess.run([self.regs] + list(args), stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, universal_newlines=True,
                             env=dict(os.environ, KALVIRON_CPU_STATE=self.chip), check=False)
        assert run.returncode in (0, 1), run.stderr
        return run.stdout

    def shown(self, *files):
        """show --json of one source as the modules return it: its advice goes to warnings."""
        shown = json.loads(self.tool('show', '--json', *files))
        del shown['advice']
        return shown

    def script(self, name, body):
        """An executable wrapper of kalviron-regs: `body` runs before it, in sh."""
        path = os.path.join(self.root, name)
        with open(path, 'w') as script:
            script.write('#!/bin/sh\n%s\nexec "%s" "$@"\n' % (body, self.regs))
        os.chmod(path, 0o755)
        return path

    def counting(self):
        """A kalviron-regs that logs the command of each process it starts."""
        return self.script('counting-regs', 'echo "$1" >> "%s"' % self.log)

    def processes(self):
        try:
            with open(self.log) as log:
                return log.read().split()
        finally:
            if os.path.exists(self.log):
                os.remove(self.log)

    def snapshot(self):
        """Every file's bytes and modification time under the folder, and the chip's."""
        seen = {}
        for path in [self.chip] + [os.path.join(self.etc, name) for name in os.listdir(self.etc)]:
            if os.path.isdir(path):
                seen[path] = 'folder'
            elif os.path.exists(path):
                with open(path, 'rb') as data:
                    seen[path] = (data.read(), os.stat(path).st_mtime_ns,
                                  os.stat(path).st_mode)
        return seen


@pytest.fixture
def host(tmp_path, monkeypatch):
    regs = shutil.which('kalviron-regs')
    if regs is None:
        pytest.skip('no kalviron-regs on PATH')
    monkeypatch.delenv('KALVIRON_CPU_TRACE', raising=False)
    found = Host(str(tmp_path), regs)
    monkeypatch.setenv('KALVIRON_CPU_STATE', found.chip)
    return found
