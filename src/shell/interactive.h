#pragma once

// The interactive program: the application object and its configuration dialog.
void RunInteractive();
