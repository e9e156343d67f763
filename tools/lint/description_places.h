#pragma once

#include "hardened_dom_parser.h"

#include <xercesc/dom/DOMElement.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

// Where the parts of a demo description are in its file: the element of
// every library, declared function, event and parameter, found by the
// loader's own rules, each with the line of its start tag.

// A DOM parser with the loader's hardened settings that also notes the line
// on which each element's start tag begins (Xerces' DOM keeps no places of
// its own). The parser reports an element once its start tag has been read,
// so the tag's beginning is looked for in the document's bytes; where that
// fails (an element from an entity's text, a document in UTF-16), the line
// on which the tag ends is taken.
class LineNumberingDomParser : public xercesc::XercesDOMParser {
public:
    // bytes are the document that will be parsed; they must outlive parsing.
    LineNumberingDomParser(const char* bytes, std::size_t size);
    LineNumberingDomParser(const LineNumberingDomParser&) = delete;
    LineNumberingDomParser& operator=(const LineNumberingDomParser&) = delete;

    // The line of element's start tag, 0 when it is not known.
    uint64_t LineOf(const xercesc::DOMElement* element) const;
    const FirstParseError& FirstError() const { return firstError_; }

protected:
    void startElement(const xercesc::XMLElementDecl& elemDecl, const unsigned int urlId,
                      const XMLCh* const elemPrefix,
                      const xercesc::RefVectorOf<xercesc::XMLAttr>& attrList,
                      const XMLSize_t attrCount, const bool isEmpty,
                      const bool isRoot) override;

private:
    uint64_t StartTagLine() const;

    std::string_view document_;
    std::vector<std::size_t> lineBreaks_;  // offsets of the '\n' bytes, ascending
    xercesc::SecurityManager securityManager_;
    FirstParseError firstError_;
    std::unordered_map<const xercesc::DOMNode*, uint64_t> lines_;
};

// The parsed description and its parts by the indices of the loaded Demo.
// Every lookup gives 0 (no line) for an index that the document does not
// have, so that a document that somehow differs from the Demo can never
// make a lookup fail. Needs an initialised XML platform for its lifetime.
class DescriptionPlaces {
public:
    // Parses the description's bytes. Failed() tells whether the parser
    // reported an error; FirstError() then says where.
    DescriptionPlaces(const char* bytes, std::size_t size);
    DescriptionPlaces(const DescriptionPlaces&) = delete;
    DescriptionPlaces& operator=(const DescriptionPlaces&) = delete;

    bool Failed() const { return failed_; }
    const FirstParseError& FirstError() const { return parser_.FirstError(); }

    uint64_t LibraryLine(std::size_t library) const;
    uint64_t FunctionLine(std::size_t library, std::size_t function) const;
    uint64_t SettingsLine() const;
    uint64_t EventLine(std::size_t track, std::size_t event) const;

    // The element of a parameter, or of an operand of a combination within
    // it; null when there is none. Its line is LineOf(element).
    const xercesc::DOMElement* ParamElement(std::size_t track, std::size_t event,
                                            std::size_t param) const;
    static const xercesc::DOMElement* OperandElement(const xercesc::DOMElement* combination,
                                                     std::size_t operand);
    uint64_t LineOf(const xercesc::DOMElement* element) const;

private:
    using Elements = std::vector<const xercesc::DOMElement*>;
    struct EventPlace {
        const xercesc::DOMElement* element = nullptr;
        Elements params;
    };

    void FindParts(const xercesc::DOMDocument& document);

    LineNumberingDomParser parser_;
    bool failed_ = false;
    Elements libraries_;
    std::vector<Elements> functions_;
    const xercesc::DOMElement* settings_ = nullptr;
    std::vector<std::vector<EventPlace>> tracks_;
};
