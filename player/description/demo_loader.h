#pragma once

#include "demo.h"
#include "text_table.h"

// Fills demo from the demo description at path and appends the file's texts
// to textTable. Raises a BasicException with one of the loader's messages on
// failure; demo is then partly filled.
void LoadDemo(const char* path, Demo& demo, TextTable& textTable);
