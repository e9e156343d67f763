#pragma once

#include <xercesc/util/PlatformUtils.hpp>

// Keeps the XML platform initialised for a scope: a load, or as long as a
// parsed document is looked at. Initialisations are counted by Xerces, so a
// caller that holds the platform itself is fine.
class XmlPlatformSession {
public:
    XmlPlatformSession() { xercesc::XMLPlatformUtils::Initialize(); }
    ~XmlPlatformSession() { xercesc::XMLPlatformUtils::Terminate(); }
    XmlPlatformSession(const XmlPlatformSession&) = delete;
    XmlPlatformSession& operator=(const XmlPlatformSession&) = delete;
};
