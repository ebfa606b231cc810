#include "kalviron/framework/views/t_application.h"

TApplication::TApplication(Terminal& terminal) : TProgram(terminal) {}

TApplication::~TApplication() = default;
