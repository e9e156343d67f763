#pragma once

#include "startup_step.h"

#include <string>

// Logs the exception being handled as the player reports every failure: a
// BasicException by its own message, anything else by the step message with
// the start-up step reached. Call it only inside a catch handler.
void LogCaughtFailure(StartupStep step);

// The message LogCaughtFailure writes for the exception being handled. Call
// it only inside a catch handler.
std::string CaughtFailureMessage(StartupStep step);
