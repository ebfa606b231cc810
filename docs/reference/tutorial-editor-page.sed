# SPDX-License-Identifier: MIT
# Names the tutorial's second chapter in the reference "tutorial_editor": its title is its first
# line.
1s/$/ {#tutorial_editor}/
