#include "demo_memory_loader.h"

#include "basic_exception.h"
#include "demo_document_reader.h"
#include "demo_load_failure.h"
#include "hardened_dom_parser.h"
#include "log.h"
#include "xml_platform_session.h"

#include <xercesc/dom/DOMException.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/SAXException.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLException.hpp>

namespace {

void ParseAndRead(const char* bytes, std::size_t size, const char* name, Demo& demo,
                  TextTable& textTable)
{
    HardenedDomParser parser;
    const xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(bytes), size,
                                            "demo description");
    // The parser's handler keeps the first error and does not throw; the
    // parser counts the errors and keeps what it built up to the first one.
    parser.Get().parse(source);
    const xercesc::DOMDocument* document = parser.Get().getDocument();
    if (!document)
        ThrowDemoNotFound(name);
    if (parser.Get().getErrorCount() > 0) {
        // The loader's own message says only that the file is corrupt.
        if (parser.FirstError().Found())
            LogMessage((std::string(name) + ", " + parser.FirstError().Text() + "\n").c_str());
        ThrowCorruptXml();
    }
    ReadDemoDocument(*document, demo, textTable);
}

// Every exception leaves as a BasicException. Xerces' own exceptions are
// translated while the platform that owns their memory is still up.
void ParseAndReadTranslatingFailures(const char* bytes, std::size_t size, const char* name,
                                     Demo& demo, TextTable& textTable)
{
    try {
        ParseAndRead(bytes, size, name, demo, textTable);
    } catch (const BasicException&) {
        throw;
    } catch (const xercesc::XMLException&) {
        ThrowCorruptXml();
    } catch (const xercesc::DOMException&) {
        ThrowCorruptXml();
    } catch (const xercesc::SAXException&) {
        ThrowCorruptXml();
    } catch (const xercesc::OutOfMemoryException&) {
        ThrowCorruptXml();
    } catch (...) {
        ThrowCorruptDescription();
    }
}

}  // namespace

void LoadDemoFromMemory(const char* bytes, std::size_t size, const char* name, Demo& demo,
                        TextTable& textTable)
{
    try {
        const XmlPlatformSession platform;
        ParseAndReadTranslatingFailures(bytes, size, name, demo, textTable);
    } catch (const BasicException&) {
        throw;
    } catch (...) {
        // Only the start of the XML platform can fail this way.
        ThrowCorruptXml();
    }
}
