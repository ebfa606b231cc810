# SPDX-License-Identifier: MIT
"""ansible-test with the Python it runs on in place of the virtual environments it would make for
its sanity tests and fill from the network: here their requirements are the system's packages
(on Debian: ansible-core, pylint, yamllint, python3-pycodestyle, python3-voluptuous, and for
units python3-pytest, python3-pytest-forked and python3-pytest-xdist).

    python3 tests/utils/ansible_test_offline.py sanity --python 3.11 [--test NAME...]
    python3 tests/utils/ansible_test_offline.py units --python 3.11
    python3 tests/utils/ansible_test_offline.py integration --python 3.11

Run from the collection's root (.../ansible_collections/kalviron/regs), as ansible-test wants.
The sanity test "changelog" needs antsibull-changelog, which Debian does not package: without it
that one test is skipped, and says why.
"""

import importlib
import os
import sys
import tempfile

from ansible_test._internal.commands import sanity
from ansible_test._internal import main
from ansible_test._internal.host_configs import VirtualPythonConfig

# ansible-test finds "python" beside the interpreter it is given, as in a virtual environment.
BIN = tempfile.mkdtemp(prefix='kalviron-sanity-')
os.symlink(sys.executable, os.path.join(BIN, 'python'))


def this_python(args, python, name, coverage=False, minimize=False):
    return VirtualPythonConfig(version=python.version, path=os.path.join(BIN, 'python'))


def without_changelog(argv):
    """The arguments, with the changelog test skipped when antsibull-changelog is missing."""
    if len(argv) < 2 or argv[1] != 'sanity':
        return argv
    try:
        importlib.import_module('antsibull_changelog')
    except ImportError:
        print('Skipping sanity test "changelog": antsibull-changelog is not installed '
              '(Debian has no package of it); changelogs/ is kept by hand in its format.')
        return argv + ['--skip-test', 'changelog']
    return argv


sanity.create_sanity_virtualenv = this_python
sanity.check_sanity_virtualenv_yaml = lambda python: True
importlib.import_module('ansible_test._internal.commands.sanity.import').create_sanity_virtualenv = this_python

if __name__ == '__main__':
    sys.argv = without_changelog(sys.argv)
    try:
        main()
    finally:
        os.remove(os.path.join(BIN, 'python'))
        os.rmdir(BIN)
