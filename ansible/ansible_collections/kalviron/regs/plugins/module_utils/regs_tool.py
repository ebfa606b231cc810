# SPDX-License-Identifier: MIT
# -*- coding: utf-8 -*-
# Copyright: 2026 The KALVIRON utility developers
"""kalviron-regs run on the managed host: argument lists only, never a shell."""

from __future__ import (absolute_import, division, print_function)
__metaclass__ = type

import json
import os


class RegsTool(object):
    """The installed kalviron-regs. Every failure ends the task with its own one-line reason."""

    def __init__(self, module, executable):
        self.module = module
        self.executable = self._find(executable)
        # Temporary files are named in reasons and headings as the files they stand for.
        self.aliases = {}

    def _find(self, executable):
        if os.sep not in executable:
            return self.module.get_bin_path(executable, required=True)
        if not (os.path.isfile(executable) and os.access(executable, os.X_OK)):
            self.module.fail_json(msg='%s is not an executable file' % executable)
        return executable

    def alias(self, temporary, name):
        self.aliases[temporary] = name

    def _named(self, text):
        for temporary, name in self.aliases.items():
            text = text.replace(temporary, name)
        return text

    def run(self, args):
        """(rc, stdout, stderr) of one kalviron-regs process."""
        return self.module.run_command([self.executable] + list(args))

    def fail(self, err, **extra):
        lines = self._named(err).strip().splitlines()
        reason = lines[0] if lines else 'kalviron-regs failed without a reason'
        self.module.fail_json(msg=reason, stderr=self._named(err), **extra)

    def call(self, args):
        """stdout of a command that must succeed."""
        rc, out, err = self.run(args)
        if rc != 0:
            self.fail(err, rc=rc)
        return out

    def show_json(self, sources):
        """The show --json objects of the files, or of the processor for no file."""
        out = self.call(['show', '--json', '--'] + list(sources))
        try:
            objects = [json.loads(line) for line in out.splitlines() if line.strip()]
        except ValueError as error:
            self.module.fail_json(msg='kalviron-regs show --json printed no JSON: %s' % error)
        if len(objects) != max(1, len(sources)):
            self.module.fail_json(msg='kalviron-regs show --json printed %d objects for %d sources'
                                  % (len(objects), max(1, len(sources))))
        for found, source in zip(objects, sources):
            found['source'] = self.aliases.get(source, source)
        return objects

    def show_text(self, source=None, heading=None):
        """show's text of a file (or the processor), its heading naming `heading` if given."""
        out = self.call(['show', '--'] + ([source] if source else []))
        shown = source or 'processor'
        title = heading or self.aliases.get(shown, shown)
        first = shown + ':\n'
        if out.startswith(first):
            out = title + ':\n' + out[len(first):]
        return out

    def differences(self, args):
        """The fields diff --json finds differing, as (field, a, b); None when it finds them equal."""
        rc, out, err = self.run(['diff', '--json', '--'] + list(args))
        if rc == 0:
            return None
        if rc != 1:
            self.fail(err, rc=rc)
        try:
            return [(d['field'], d['a'], d['b']) for d in json.loads(out)['differences']]
        except (ValueError, KeyError, TypeError) as error:
            self.module.fail_json(msg='kalviron-regs diff --json printed no differences: %s'
                                  % error)
