#pragma once

#include "demo.h"
#include "text_table.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>

#include <vector>

// The elements that a description's parts are read from, looked up by name
// anywhere in the document, each list in document order: every Library,
// Settings (the first counts), Track, Texts and Text element.
struct DescriptionElements {
    std::vector<const xercesc::DOMElement*> libraries;
    std::vector<const xercesc::DOMElement*> settings;
    std::vector<const xercesc::DOMElement*> tracks;
    std::vector<const xercesc::DOMElement*> texts;
    std::vector<const xercesc::DOMElement*> textItems;
};

DescriptionElements FindDescriptionElements(const xercesc::DOMDocument& document);

// Builds demo from a parsed demo description: its libraries, settings and
// tracks, then appends its texts to textTable. Raises a BasicException with
// one of the loader's messages when the description is incomplete.
void ReadDemoDocument(const xercesc::DOMDocument& document, Demo& demo, TextTable& textTable);
