#pragma once

#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/SecurityManager.hpp>

#include <cstddef>

// A DOM parser with Xerces' defaults (no validation, no error handler) except
// where they are unsafe for a file from anywhere: no external DTD or entity
// is ever read (a description could otherwise make the player read any file
// or reach the network), and entity expansion is bounded (a few hundred
// bytes of nested entities could otherwise expand to gigabytes). Needs an
// initialised XML platform; releasing the parser releases its document.
class HardenedDomParser {
public:
    // A description needs no entities at all; this leaves room for a few
    // abbreviations while bounding the blow-up to this many times the size
    // of the file.
    static constexpr std::size_t kEntityExpansionLimit = 1000;

    HardenedDomParser();
    HardenedDomParser(const HardenedDomParser&) = delete;
    HardenedDomParser& operator=(const HardenedDomParser&) = delete;

    xercesc::XercesDOMParser& Get() { return parser_; }

private:
    xercesc::SecurityManager securityManager_;  // outlives the parser using it
    xercesc::XercesDOMParser parser_;
};
