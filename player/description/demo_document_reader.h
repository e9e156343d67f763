#pragma once

#include "demo.h"
#include "text_table.h"

#include <xercesc/dom/DOMDocument.hpp>

// Builds demo from a parsed demo description: its libraries, settings and
// tracks, then appends its texts to textTable. Raises a BasicException with
// one of the loader's messages when the description is incomplete.
void ReadDemoDocument(const xercesc::DOMDocument& document, Demo& demo, TextTable& textTable);
