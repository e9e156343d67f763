#include "hardened_dom_parser.h"

HardenedDomParser::HardenedDomParser()
{
    securityManager_.setEntityExpansionLimit(kEntityExpansionLimit);
    parser_.setSecurityManager(&securityManager_);
    parser_.setLoadExternalDTD(false);
    parser_.setDisableDefaultEntityResolution(true);
}
