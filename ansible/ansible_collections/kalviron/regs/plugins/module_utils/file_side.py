# SPDX-License-Identifier: MIT
# -*- coding: utf-8 -*-
# Copyright: 2026 The KALVIRON utility developers
"""What a change to a register file needs on the file's side, checked before anything is written,
so that check mode fails where a run would, with the same message."""

from __future__ import (absolute_import, division, print_function)
__metaclass__ = type

import grp
import os
import pwd
import stat


def current_bytes(module, tool, path):
    """The file's bytes, None when nothing has its name; what is no file fails with the reason
    kalviron-regs gives for it."""
    if not os.path.lexists(path):
        return None
    try:
        if not stat.S_ISREG(os.stat(path).st_mode):
            raise IOError('not a regular file')
        with open(path, 'rb') as data:
            return data.read()
    except (IOError, OSError) as error:
        tool.call(['show', '--', path])
        module.fail_json(msg='%s: %s' % (path, error))


def require_folder(module, path, exists):
    """A write needs the folder to exist and take new names, or the file to take its new bytes in
    place (kalviron-regs falls back to that), and a backup the folder: the same failure in check
    mode as in a run, before anything is written."""
    folder = os.path.dirname(path) or '.'
    if not exists and not os.path.isdir(folder):
        module.fail_json(msg='%s: cannot create: its folder %s does not exist' % (path, folder))
    takes_names = os.access(folder, os.W_OK | os.X_OK)
    if not (takes_names or exists and os.access(path, os.W_OK)):
        module.fail_json(msg='%s: cannot write: no permission to write it or in its folder %s'
                         % (path, folder))
    if exists and module.params['backup'] and not takes_names:
        module.fail_json(msg='%s: cannot back up: no permission to write in its folder %s'
                         % (path, folder))


def require_removable(module, path):
    folder = os.path.dirname(path) or '.'
    if not os.access(folder, os.W_OK | os.X_OK):
        module.fail_json(msg='%s: cannot remove: no permission to write in its folder %s'
                         % (path, folder))


def require_owner_group(module):
    """Owner and group names that do not exist fail check mode too, with the message of a run."""
    owner, group = module.params['owner'], module.params['group']
    if owner is not None and not owner.isdigit():
        try:
            pwd.getpwnam(owner)
        except KeyError:
            module.fail_json(path=module.params['path'],
                             msg='chown failed: failed to look up user %s' % owner)
    if group is not None and not group.isdigit():
        try:
            grp.getgrnam(group)
        except KeyError:
            module.fail_json(path=module.params['path'],
                             msg='chgrp failed: failed to look up group %s' % group)
