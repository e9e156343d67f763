/*
 * Formats the first parse error into text for the log and puts the safety settings on a parser.
 * The constructor hands its own members to the free function that a derived parser can also call,
 * so both kinds get the same settings.
 */
#include "hardened_dom_parser.h"

#include "xml_dom_helpers.h"

#include <xercesc/sax/SAXParseException.hpp>

void FirstParseError::Keep(const xercesc::SAXParseException& error)
{
    // Later errors leave everything as it is, so place, message and text describe the same error.
    if (found_)
        return;
    found_ = true;
    line_ = error.getLineNumber();
    column_ = error.getColumnNumber();
    message_ = ToUtf8(error.getMessage());
    text_ = "line " + std::to_string(line_) + ", column " + std::to_string(column_) + ": " +
            message_;
}

HardenedDomParser::HardenedDomParser()
{
    ApplyHardenedSettings(parser_, securityManager_, firstError_);
}

void ApplyHardenedSettings(xercesc::XercesDOMParser& parser,
                           xercesc::SecurityManager& securityManager,
                           FirstParseError& firstError)
{
    securityManager.setEntityExpansionLimit(HardenedDomParser::kEntityExpansionLimit);
    parser.setSecurityManager(&securityManager);
    parser.setLoadExternalDTD(false);
    parser.setDisableDefaultEntityResolution(true);
    parser.setErrorHandler(&firstError);
}
