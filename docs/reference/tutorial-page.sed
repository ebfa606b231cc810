# SPDX-License-Identifier: MIT
# Names the tutorial's page in the reference "tutorial": its title is its first line.
1s/$/ {#tutorial}/
