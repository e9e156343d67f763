#pragma once

#include "demo.h"
#include "text_table.h"

#include <cstddef>

// LoadDemo for a description already in memory: parses the bytes and fills
// demo and textTable as LoadDemo does, with the same failures. name is the
// description's file name for the failure messages.
void LoadDemoFromMemory(const char* bytes, std::size_t size, const char* name, Demo& demo,
                        TextTable& textTable);
