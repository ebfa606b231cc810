# SPDX-License-Identifier: MIT
# -*- coding: utf-8 -*-
# Copyright: 2026 The KALVIRON utility developers
"""An AnsibleModule that remembers what it changed, so that a failure after a write still says
the host changed, and what was done before it."""

from __future__ import (absolute_import, division, print_function)
__metaclass__ = type

from ansible.module_utils.basic import AnsibleModule


class KeptModule(AnsibleModule):

    def __init__(self, *args, **kwargs):
        # Set first: a refused argument fails inside AnsibleModule's own start.
        self.done = []
        super(KeptModule, self).__init__(*args, **kwargs)

    def did(self, what):
        """Records a change made to the host, as a phrase for a failure's message."""
        self.done.append(what)

    def fail_json(self, msg, **kwargs):
        if self.done:
            kwargs['changed'] = True
            msg = '%s (done before this failure: %s)' % (msg, '; '.join(self.done))
        super(KeptModule, self).fail_json(msg=msg, **kwargs)
