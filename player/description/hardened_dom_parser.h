#pragma once

#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/util/SecurityManager.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

// Keeps the first error the parser reports, with its place in the file.
// Like the parser without a handler, it ignores warnings; it never throws,
// and the parser stops at a fatal error and counts every error as before.
class FirstParseError : public xercesc::ErrorHandler {
public:
    void warning(const xercesc::SAXParseException&) override {}
    void error(const xercesc::SAXParseException& error) override { Keep(error); }
    void fatalError(const xercesc::SAXParseException& error) override { Keep(error); }
    void resetErrors() override {}

    bool Found() const { return found_; }
    // "line L, column C: message", the message in UTF-8.
    const std::string& Text() const { return text_; }
    // The parts of Text(): the place (0 when the parser gave none) and the message.
    uint64_t Line() const { return line_; }
    uint64_t Column() const { return column_; }
    const std::string& Message() const { return message_; }

private:
    void Keep(const xercesc::SAXParseException& error);

    bool found_ = false;
    std::string text_;
    uint64_t line_ = 0;
    uint64_t column_ = 0;
    std::string message_;
};

// A DOM parser with Xerces' defaults (no validation, no error handler) except
// where they are unsafe for a file from anywhere: no external DTD or entity
// is ever read (a description could otherwise make the player read any file
// or reach the network), and entity expansion is bounded (a few hundred
// bytes of nested entities could otherwise expand to gigabytes). The first
// error is kept for the log. Needs an initialised XML platform; releasing the
// parser releases its document.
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
    const FirstParseError& FirstError() const { return firstError_; }

private:
    xercesc::SecurityManager securityManager_;  // outlive the parser using them
    FirstParseError firstError_;
    xercesc::XercesDOMParser parser_;
};

// Gives parser the settings of HardenedDomParser, with firstError as its
// error handler, for a parser of a derived class (one that records where each
// element starts, say). securityManager and firstError must outlive parser.
void ApplyHardenedSettings(xercesc::XercesDOMParser& parser,
                           xercesc::SecurityManager& securityManager,
                           FirstParseError& firstError);
