#pragma once

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>

#include <cstdint>
#include <string>
#include <vector>

// The lookups and conversions that reading a demo description is built from.
// Element and attribute names are compared exactly (case-sensitive).

// Calls visit(element) for every element of the document, wherever it is
// nested, in document order: the order in which getElementsByTagName lists
// them. One walk serves any number of lookups by name, where each
// getElementsByTagName list walks the whole document again.
template <typename Visit>
void ForEachElementInDocumentOrder(const xercesc::DOMDocument& document, Visit&& visit)
{
    using xercesc::DOMNode;
    const DOMNode* node = document.getFirstChild();
    while (node) {
        if (node->getNodeType() == DOMNode::ELEMENT_NODE)
            visit(static_cast<const xercesc::DOMElement&>(*node));
        if (const DOMNode* child = node->getFirstChild()) {
            node = child;
            continue;
        }
        const DOMNode* root = &document;
        while (node && node != root && !node->getNextSibling())
            node = node->getParentNode();
        if (!node || node == root)
            break;
        node = node->getNextSibling();
    }
}

// The element children of parent, in order. Text, comment and other nodes
// never count; with a name, only elements of exactly that name count.
std::vector<const xercesc::DOMElement*> ElementChildren(const xercesc::DOMElement& parent,
                                                        const XMLCh* name = nullptr);
// The same, for a document that is being changed.
std::vector<xercesc::DOMElement*> ElementChildren(xercesc::DOMElement& parent,
                                                  const XMLCh* name = nullptr);

// Reads a number as C's atol does: leading white space, an optional sign,
// decimal digits; whatever follows is ignored and text without digits is 0.
// A value beyond the 32-bit range saturates to INT32_MIN or INT32_MAX, as
// atol does where long is 32 bits wide.
int32_t ParseAtolNumber(const XMLCh* text);

// The UTF-8 form of a DOM string, independent of the process's locale.
std::string ToUtf8(const XMLCh* text);

// The value of the attribute name, or null when the element has none.
const XMLCh* AttributeValue(const xercesc::DOMElement& element, const XMLCh* name);

// The value of the attribute name; its absence makes the description corrupt.
const XMLCh* RequiredAttribute(const xercesc::DOMElement& element, const XMLCh* name);

// A required attribute read as a number, or as UTF-8 text.
int32_t RequiredNumber(const xercesc::DOMElement& element, const XMLCh* name);
std::string RequiredText(const xercesc::DOMElement& element, const XMLCh* name);
