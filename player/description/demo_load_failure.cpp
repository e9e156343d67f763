/*
 * Raises the loader's failures as BasicExceptions, built from a printf-style format and its
 * arguments. Some messages are fixed, others quote a path or attribute text; the one for an
 * unnamed track parameter first climbs the DOM from the parameter to its event. No function here
 * returns, so callers need no fallback after a call.
 */
#include "demo_load_failure.h"

#include "basic_exception.h"
#include "xml_dom_helpers.h"

#include <xercesc/util/XMLString.hpp>

void ThrowDemoNotFound(const char* path)
{
    throw BasicException("Couldn't load the demo %s, does this file exists?", path);
}

void ThrowCorruptXml()
{
    throw BasicException("An XML error occurred while loading demo from XML file. "
                         "The XML file is corrupt in some way.");
}

void ThrowCorruptCombi()
{
    throw BasicException("Corrupt combi-function!");
}

void ThrowCorruptDescription()
{
    // Passed as an argument: the text holds a '%' that is no conversion.
    throw BasicException("%s", "An error occurred while loading demo from XML file. "
                               "May have something to with corrupt XML, not 100% sure...");
}

namespace {

// The event that holds a parameter element: the ancestor whose parent is a
// Track element (a parameter may be an operand, deep in combinations).
const xercesc::DOMElement* EnclosingEvent(const xercesc::DOMElement& element)
{
    const xercesc::DOMNode* node = &element;
    // For a param inside a combi param of an event, node goes from the param to the combi to the
    // event, whose parent is the Track. The document node has no parent, which ends the climb when
    // no Track encloses the element.
    while (node->getParentNode()) {
        const xercesc::DOMNode* parent = node->getParentNode();
        if (parent->getNodeType() == xercesc::DOMNode::ELEMENT_NODE &&
            xercesc::XMLString::equals(parent->getNodeName(), u"Track"))
            return static_cast<const xercesc::DOMElement*>(node);
        node = parent;
    }
    return nullptr;
}

}  // namespace

void ThrowUnnamedTrack(const xercesc::DOMElement& element)
{
    const xercesc::DOMElement* event = EnclosingEvent(element);
    // Without an enclosing event both texts stay empty and the message is still raised.
    const std::string function = event ? ToUtf8(AttributeValue(*event, u"FunctionName")) : "";
    const std::string start = event ? ToUtf8(AttributeValue(*event, u"StartTime")) : "";
    throw BasicException("A track parameter of the event %s at StartTime %s has no name: name "
                         "the sync editor's track it follows, as in name=\"camera:x\"",
                         function.c_str(), start.c_str());
}

void ThrowNoSyncRowsPerMinute()
{
    throw BasicException("%s", "The description has track parameters but no "
                               "SyncRowsPerMinute in its Settings: give the sync editor's rows "
                               "a minute, as in SyncRowsPerMinute=\"1024\" (128 beats a "
                               "minute at 8 rows a beat)");
}

void ThrowBadSyncRowsPerMinute(const std::string& text)
{
    // The text goes in as an argument, so a '%' written in the attribute is not taken for a
    // conversion.
    throw BasicException("SyncRowsPerMinute=\"%s\" in the Settings is not a positive number of "
                         "the sync editor's rows a minute",
                         text.c_str());
}
