# SPDX-License-Identifier: MIT
# -*- coding: utf-8 -*-
# Copyright: 2026 The KALVIRON utility developers
"""Runs a module's main() in the test's process with the arguments Ansible would send, and
returns what it would send back (Debian's ansible-core ships none of Ansible's own test
helpers)."""

from __future__ import (absolute_import, division, print_function)
__metaclass__ = type

import contextlib
import io
import json

from ansible.module_utils import basic
from ansible.module_utils.common import warnings
from ansible.module_utils.common.text.converters import to_bytes


def run_module(main, args, tmpdir, check_mode=False, diff=False):
    """The module's result as JSON gives it to Ansible: `failed` set for fail_json, `warnings`
    listed when there are any."""
    params = dict(args, _ansible_check_mode=check_mode, _ansible_diff=diff,
                  _ansible_tmpdir=str(tmpdir), _ansible_remote_tmp=str(tmpdir))
    out = io.StringIO()
    code = None
    del warnings._global_warnings[:]
    saved = basic._ANSIBLE_ARGS
    basic._ANSIBLE_ARGS = to_bytes(json.dumps({'ANSIBLE_MODULE_ARGS': params}))
    try:
        with contextlib.redirect_stdout(out):
            try:
                main()
            except SystemExit as ended:
                code = ended.code
            else:
                raise AssertionError('the module returned without exit_json or fail_json')
    finally:
        basic._ANSIBLE_ARGS = saved
    result = json.loads(out.getvalue())
    assert (code != 0) == bool(result.get('failed')), 'exit code %r for %r' % (code, result)
    return result
