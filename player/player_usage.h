#pragma once

#include "command_line.h"

// Answers "--help" or "--version" on standard output, under the name the
// program was run as (its last path component); returns the exit code, 0.
int AnswerAboutItself(const CommandLine& options, const char* programPath);
