#include "demo_loader.h"

#include "basic_exception.h"

// Placeholder until the XML loader lands: every file fails as missing.
void LoadDemo(const char* path, Demo&, TextTable&)
{
    throw BasicException("Couldn't load the demo %s, does this file exists?", path);
}
