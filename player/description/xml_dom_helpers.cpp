/*
 * Reads Xerces elements for the description readers: child elements as lists, attributes as raw
 * text, UTF-8 or 32-bit numbers. The Required functions build on AttributeValue and end in
 * ThrowCorruptDescription when the attribute is absent, so their callers never get null. An
 * attribute that is present but empty passes, as empty text or 0.
 */
#include "xml_dom_helpers.h"

#include "demo_load_failure.h"

#include <xercesc/dom/DOMAttr.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLString.hpp>

#include <limits>
#include <utility>

using xercesc::DOMElement;
using xercesc::DOMNode;

namespace {

// A null name matches every element. Text and comment nodes fail the type test first, which is
// what makes the downcast in ElementChildren valid.
bool IsElementNamed(const DOMNode& node, const XMLCh* name)
{
    if (node.getNodeType() != DOMNode::ELEMENT_NODE)
        return false;
    return name == nullptr || xercesc::XMLString::equals(node.getNodeName(), name);
}

}  // namespace

std::vector<const DOMElement*> ElementChildren(const DOMElement& parent, const XMLCh* name)
{
    std::vector<const DOMElement*> children;
    for (const DOMNode* node = parent.getFirstChild(); node; node = node->getNextSibling()) {
        if (IsElementNamed(*node, name))
            children.push_back(static_cast<const DOMElement*>(node));
    }
    return children;
}

// The children of a parent that may be changed may be changed too.
std::vector<DOMElement*> ElementChildren(DOMElement& parent, const XMLCh* name)
{
    std::vector<DOMElement*> children;
    // as_const selects the const overload; without it this function would call itself without end.
    for (const DOMElement* child : ElementChildren(std::as_const(parent), name))
        children.push_back(const_cast<DOMElement*>(child));
    return children;
}

namespace {

// The white space of the C locale's isspace.
bool IsCSpace(XMLCh c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

bool IsDecimalDigit(XMLCh c)
{
    return c >= u'0' && c <= u'9';
}

}  // namespace

// text must not be null. Reading stops at the first character that is no digit, so " -12ms" gives
// -12 and "abc" gives 0.
int32_t ParseAtolNumber(const XMLCh* text)
{
    const XMLCh* c = text;
    while (IsCSpace(*c))
        ++c;
    const bool negative = *c == u'-';
    if (*c == u'-' || *c == u'+')
        ++c;
    // Once past the magnitude of INT32_MIN the value can only saturate, so
    // the accumulator stops growing there and never overflows.
    constexpr int64_t kMagnitudeLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t magnitude = 0;
    for (; IsDecimalDigit(*c); ++c) {
        // Further digits are skipped once the limit is passed: "99999999999" stops growing at
        // 9999999999 and is returned as 2147483647.
        if (magnitude <= kMagnitudeLimit)
            magnitude = magnitude * 10 + (*c - u'0');
    }
    const int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

std::string ToUtf8(const XMLCh* text)
{
    // Null is accepted so that an optional attribute's value can be passed straight in; absent and
    // empty both become "".
    if (!text || !*text)
        return {};
    const xercesc::TranscodeToStr utf8(text, "UTF-8");
    return std::string(reinterpret_cast<const char*>(utf8.str()), utf8.length());
}

const XMLCh* AttributeValue(const DOMElement& element, const XMLCh* name)
{
    // The node is looked up because getAttribute returns an empty string for an absent attribute
    // too, hiding the difference that RequiredAttribute tests.
    const xercesc::DOMAttr* attribute = element.getAttributeNode(name);
    return attribute ? attribute->getValue() : nullptr;
}

const XMLCh* RequiredAttribute(const DOMElement& element, const XMLCh* name)
{
    const XMLCh* value = AttributeValue(element, name);
    if (!value)
        ThrowCorruptDescription();
    return value;
}

int32_t RequiredNumber(const DOMElement& element, const XMLCh* name)
{
    return ParseAtolNumber(RequiredAttribute(element, name));
}

std::string RequiredText(const DOMElement& element, const XMLCh* name)
{
    return ToUtf8(RequiredAttribute(element, name));
}
