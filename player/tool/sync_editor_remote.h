#pragma once

#include "command_line.h"
#include "demo.h"
#include "tool_remote.h"

#include <memory>

// The sync editor's link as a remote of the tool mode, when the command
// line asks for it; null otherwise.
std::unique_ptr<ToolRemote> MakeSyncEditorRemote(const CommandLine& options, Demo& demo);
