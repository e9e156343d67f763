#include "hardened_dom_parser.h"

#include "xml_dom_helpers.h"

#include <xercesc/sax/SAXParseException.hpp>

void FirstParseError::Keep(const xercesc::SAXParseException& error)
{
    if (found_)
        return;
    found_ = true;
    text_ = "line " + std::to_string(error.getLineNumber()) + ", column " +
            std::to_string(error.getColumnNumber()) + ": " + ToUtf8(error.getMessage());
}

HardenedDomParser::HardenedDomParser()
{
    securityManager_.setEntityExpansionLimit(kEntityExpansionLimit);
    parser_.setSecurityManager(&securityManager_);
    parser_.setLoadExternalDTD(false);
    parser_.setDisableDefaultEntityResolution(true);
    parser_.setErrorHandler(&firstError_);
}
