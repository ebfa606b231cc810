# SPDX-License-Identifier: MIT
# Records every task's result per host and the play's counts as JSON, for the fleet test:
# ansible-core ships no JSON output of its own.
from __future__ import (absolute_import, division, print_function)
__metaclass__ = type

import json
import os

from ansible.plugins.callback import CallbackBase

DOCUMENTATION = '''
    name: fleet_record
    type: aggregate
    short_description: writes each task's results and the counts to the file in KALVIRON_FLEET_RECORD
    description:
      - For tests/ansible/check-fleet.
'''


class CallbackModule(CallbackBase):
    CALLBACK_VERSION = 2.0
    CALLBACK_TYPE = 'aggregate'
    CALLBACK_NAME = 'fleet_record'
    CALLBACK_NEEDS_ENABLED = True

    def __init__(self):
        super(CallbackModule, self).__init__()
        self.tasks = []

    def v2_playbook_on_task_start(self, task, is_conditional):
        self.tasks.append({'name': task.get_name(), 'hosts': {}})

    def record(self, result):
        self.tasks[-1]['hosts'][result._host.get_name()] = result._result

    def v2_runner_on_ok(self, result):
        self.record(result)

    def v2_runner_on_failed(self, result, ignore_errors=False):
        self.record(result)

    def v2_runner_on_skipped(self, result):
        self.record(result)

    def v2_runner_on_unreachable(self, result):
        self.record(result)

    def v2_playbook_on_stats(self, stats):
        counts = dict((host, stats.summarize(host)) for host in sorted(stats.processed))
        with open(os.environ['KALVIRON_FLEET_RECORD'], 'w') as record:
            json.dump({'tasks': self.tasks, 'stats': counts}, record, default=str)
