# SPDX-License-Identifier: MIT
# -*- coding: utf-8 -*-
# Copyright: 2026 The KALVIRON utility developers
"""kalviron-regs run on the managed host: argument lists only, never a shell."""

from __future__ import (absolute_import, division, print_function)
__metaclass__ = type

import json
import os

PREFIX = 'kalviron-regs: '


def split_stderr(err):
    """(warnings, reason) of a kalviron-regs process's standard error: its last line that names
    the program is the reason of a failure, every other such line a warning (a damaged processor
    state says so on any command, whether or not the command then succeeds)."""
    lines = [line for line in err.splitlines() if line.strip()]
    named = [line for line in lines if line.startswith(PREFIX)]
    if not named:
        return [], lines[0] if lines else None
    return named[:-1], named[-1]


class RegsTool(object):
    """The installed kalviron-regs. Every failure ends the task with its own one-line reason;
    every warning it prints reaches the task's warnings, once."""

    def __init__(self, module, executable):
        self.module = module
        self.executable = self._find(executable)
        # Temporary files are named in reasons, warnings and headings as the files they stand for.
        self.aliases = {}
        self.warned = []
        self.processes = 0
        # The advice of each source shown, kept out of the objects the tasks return.
        self.advised = {}

    def _find(self, executable):
        if os.sep not in executable:
            return self.module.get_bin_path(executable, required=True)
        if not (os.path.isfile(executable) and os.access(executable, os.X_OK)):
            self.module.fail_json(msg='%s is not an executable file' % executable)
        return executable

    def alias(self, temporary, name):
        self.aliases[temporary] = name

    def named(self, text):
        for temporary, name in self.aliases.items():
            text = text.replace(temporary, name)
        return text

    def warn(self, text):
        text = self.named(text)
        if text not in self.warned:
            self.warned.append(text)
            self.module.warn(text)

    def run(self, args):
        """(rc, stdout, stderr) of one kalviron-regs process; the warnings of one that did its
        work (exit 0, or 1 for diff and check) are passed on."""
        self.processes += 1
        rc, out, err = self.module.run_command([self.executable] + list(args))
        if rc in (0, 1):
            for line in err.splitlines():
                if line.strip():
                    self.warn(line)
        return rc, out, err

    def fail(self, err, context=None, **extra):
        """Ends the task with the reason kalviron-regs gave, after passing its warnings on."""
        warnings, reason = split_stderr(self.named(err))
        for line in warnings:
            self.warn(line)
        reason = reason or 'kalviron-regs failed without a reason'
        if context:
            reason = '%s: %s' % (context, reason)
        self.module.fail_json(msg=reason, stderr=self.named(err), **extra)

    def call(self, args, context=None):
        """stdout of a command that must succeed."""
        rc, out, err = self.run(args)
        if rc != 0:
            self.fail(err, context, rc=rc)
        return out

    def show_json(self, sources, context=None, processor=False):
        """The show --json objects of the files, then with `processor` (or for no file) the
        processor's, from one read of it."""
        out = self.call(['show', '--json'] + (['--processor'] if processor else []) + ['--'] +
                        list(sources), context)
        count = len(sources) + 1 if processor else max(1, len(sources))
        try:
            objects = [json.loads(line) for line in out.splitlines() if line.strip()]
        except ValueError as error:
            self.module.fail_json(msg='kalviron-regs show --json printed no JSON: %s' % error)
        if len(objects) != count:
            self.module.fail_json(msg='kalviron-regs show --json printed %d objects for %d sources'
                                  % (len(objects), count))
        for found in objects:
            self.advised[found['source']] = found.pop('advice', [])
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

    def advice(self, source):
        """What kalviron-regs check advises against in a file shown before, one line each as
        check prints it; show --json carries it, so no check of its own is started."""
        return ['%s: %s' % (self.aliases.get(source, source), text)
                for text in self.advised.get(source, [])]


def field_differences(before, after):
    """The fields in which two show --json objects differ, as (field, before, after), in the
    order diff prints them: the bits, CCR1[7:1], then the regions."""
    found = [(name, value, after['bits'][name]) for name, value in before['bits'].items()
             if after['bits'][name] != value]
    if before['ccr1_bits_7_1'] != after['ccr1_bits_7_1']:
        found.append(('CCR1[7:1]', before['ccr1_bits_7_1'], after['ccr1_bits_7_1']))
    found += [(name, value, after['regions'][name]) for name, value in before['regions'].items()
              if after['regions'][name] != value]
    return found
