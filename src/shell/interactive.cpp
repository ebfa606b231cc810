#include "shell/interactive.h"

// The configuration dialog is not there yet: the interactive program ends at once.
void RunInteractive() {}
