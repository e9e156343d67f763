#include "demo_load_failure.h"

#include "basic_exception.h"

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
