/*
 * Parses a demo description once and records the source line of its elements, then indexes the
 * elements by library, function, track, event and parameter. During the parse, startElement stores
 * a line for each new node; afterwards FindParts collects pointers to those nodes. A lookup first
 * turns indices into an element and then the element into its line. The elements belong to the
 * parser's document, so the pointers are good only as long as parser_ keeps it.
 */
#include "description_places.h"

#include "demo_document_reader.h"
#include "xml_dom_helpers.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/internal/XMLScanner.hpp>
#include <xercesc/sax/Locator.hpp>

#include <algorithm>

using xercesc::DOMElement;

LineNumberingDomParser::LineNumberingDomParser(const char* bytes, std::size_t size)
    : document_(bytes, size)
{
    ApplyHardenedSettings(*this, securityManager_, firstError_);
    // StartTagLine depends on this: getSrcOffset throws when offsets are not being calculated, and
    // each line would then be that of the tag's end.
    setCalculateSrcOfs(true);  // where the parser stands, in bytes
    for (std::size_t offset = 0; offset < size; ++offset) {
        if (bytes[offset] == '\n')
            lineBreaks_.push_back(offset);
    }
}

uint64_t LineNumberingDomParser::LineOf(const DOMElement* element) const
{
    const auto found = lines_.find(element);
    return found == lines_.end() ? 0 : found->second;
}

void LineNumberingDomParser::startElement(const xercesc::XMLElementDecl& elemDecl,
                                          const unsigned int urlId, const XMLCh* const elemPrefix,
                                          const xercesc::RefVectorOf<xercesc::XMLAttr>& attrList,
                                          const XMLSize_t attrCount, const bool isEmpty,
                                          const bool isRoot)
{
    // The base class has to run first, since it creates the node that getCurrentNode returns
    // below.
    XercesDOMParser::startElement(elemDecl, urlId, elemPrefix, attrList, attrCount, isEmpty,
                                  isRoot);
    // The new element is the current node, also after an empty element has
    // been closed at once.
    if (const xercesc::DOMNode* element = getCurrentNode())
        lines_[element] = StartTagLine();
}

// The parser stands right after the start tag's '>'. No '<' can occur
// inside a tag (not even in an attribute value), so the last '<' before it
// begins the tag.
uint64_t LineNumberingDomParser::StartTagLine() const
{
    const xercesc::Locator* locator = getScanner()->getLocator();
    // The fallback for each case in which the offset cannot be trusted to point into document_.
    // For a tag spread over several lines it is the last of them.
    const uint64_t endLine = locator ? locator->getLineNumber() : 0;
    XMLFilePos end = 0;
    try {
        end = getSrcOffset();
    } catch (...) {
        return endLine;  // no offset in this input
    }
    // The test for 0 comes first because end - 1 would wrap around. A byte other than '>' shows
    // that the offset does not match these bytes.
    if (end == 0 || end > document_.size() || document_[end - 1] != '>')
        return endLine;
    const std::size_t begin = document_.rfind('<', end - 1);
    if (begin == std::string_view::npos)
        return endLine;
    const auto breaks = std::lower_bound(lineBreaks_.begin(), lineBreaks_.end(), begin);
    return static_cast<uint64_t>(breaks - lineBreaks_.begin()) + 1;
}

DescriptionPlaces::DescriptionPlaces(const char* bytes, std::size_t size)
    : parser_(bytes, size)
{
    const xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(bytes), size,
                                            "demo description");
    try {
        parser_.parse(source);
    } catch (...) {
        // Xerces' own exceptions: the loader reports such a file as
        // corrupt; there are no places to give then.
        failed_ = true;
        return;
    }
    const xercesc::DOMDocument* document = parser_.getDocument();
    // The parser can return normally after reporting errors, so the count is checked as well as
    // the document.
    failed_ = parser_.getErrorCount() > 0 || !document;
    if (!failed_)
        FindParts(*document);
}

// The parts, by the rules the loader reads them with.
void DescriptionPlaces::FindParts(const xercesc::DOMDocument& document)
{
    const DescriptionElements elements = FindDescriptionElements(document);
    libraries_ = elements.libraries;
    // Each library adds an entry, even one without functions, so that functions_ and libraries_
    // share their indices.
    for (const DOMElement* library : libraries_)
        functions_.push_back(ElementChildren(*library));
    // Only the first settings element counts; without one settings_ stays null and SettingsLine
    // gives 0.
    if (!elements.settings.empty())
        settings_ = elements.settings.front();
    for (const DOMElement* track : elements.tracks) {
        std::vector<EventPlace>& events = tracks_.emplace_back();
        for (const DOMElement* event : ElementChildren(*track))
            events.push_back(EventPlace{event, ElementChildren(*event, u"param")});
    }
}

namespace {

// The bounds check behind the index lookups. Where the items are themselves pointers the result is
// a pointer to a pointer, so callers test it before dereferencing.
template <typename Item>
const Item* At(const std::vector<Item>& items, std::size_t index)
{
    return index < items.size() ? &items[index] : nullptr;
}

}  // namespace

uint64_t DescriptionPlaces::LineOf(const DOMElement* element) const
{
    return element ? parser_.LineOf(element) : 0;
}

uint64_t DescriptionPlaces::LibraryLine(std::size_t library) const
{
    const auto* element = At(libraries_, library);
    return element ? LineOf(*element) : 0;
}

uint64_t DescriptionPlaces::FunctionLine(std::size_t library, std::size_t function) const
{
    const Elements* functions = At(functions_, library);
    const auto* element = functions ? At(*functions, function) : nullptr;
    return element ? LineOf(*element) : 0;
}

uint64_t DescriptionPlaces::SettingsLine() const
{
    return LineOf(settings_);
}

uint64_t DescriptionPlaces::EventLine(std::size_t track, std::size_t event) const
{
    const std::vector<EventPlace>* events = At(tracks_, track);
    const EventPlace* place = events ? At(*events, event) : nullptr;
    return place ? LineOf(place->element) : 0;
}

const DOMElement* DescriptionPlaces::ParamElement(std::size_t track, std::size_t event,
                                                  std::size_t param) const
{
    const std::vector<EventPlace>* events = At(tracks_, track);
    const EventPlace* place = events ? At(*events, event) : nullptr;
    const auto* element = place ? At(place->params, param) : nullptr;
    return element ? *element : nullptr;
}

// Takes the combination as an element, not as indices, so calls can be chained to reach nested
// operands; a null from one step passes through the next.
const DOMElement* DescriptionPlaces::OperandElement(const DOMElement* combination,
                                                    std::size_t operand)
{
    if (!combination)
        return nullptr;
    const Elements operands = ElementChildren(*combination);
    const auto* element = At(operands, operand);
    return element ? *element : nullptr;
}
