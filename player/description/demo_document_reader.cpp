#include "demo_document_reader.h"

#include "demo_load_failure.h"
#include "param_form_reader.h"
#include "xml_dom_helpers.h"

#include <xercesc/dom/DOMNode.hpp>
#include <xercesc/util/XMLString.hpp>

using xercesc::DOMDocument;
using xercesc::DOMElement;

DescriptionElements FindDescriptionElements(const DOMDocument& document)
{
    using xercesc::XMLString;
    DescriptionElements found;
    ForEachElementInDocumentOrder(document, [&found](const DOMElement& element) {
        const XMLCh* name = element.getTagName();
        if (XMLString::equals(name, u"Library"))
            found.libraries.push_back(&element);
        else if (XMLString::equals(name, u"Settings"))
            found.settings.push_back(&element);
        else if (XMLString::equals(name, u"Track"))
            found.tracks.push_back(&element);
        else if (XMLString::equals(name, u"Texts"))
            found.texts.push_back(&element);
        else if (XMLString::equals(name, u"Text"))
            found.textItems.push_back(&element);
    });
    return found;
}

namespace {

// A library and the functions it declares: each element child is one
// function, each element child of a function one parameter name.
EffectLibrary ReadLibrary(const DOMElement& element)
{
    EffectLibrary library;
    library.fileName = RequiredText(element, u"FileName");
    for (const DOMElement* functionElement : ElementChildren(element)) {
        EffectFunctionDecl& function = library.functions.emplace_back();
        function.name = RequiredText(*functionElement, u"Name");
        for (const DOMElement* paramElement : ElementChildren(*functionElement))
            function.paramNames.push_back(RequiredText(*paramElement, u"Name"));
    }
    return library;
}

void ReadLibraries(const DescriptionElements& elements, Demo& demo)
{
    for (const DOMElement* element : elements.libraries)
        demo.libraries.push_back(ReadLibrary(*element));
}

// The aspect ratio counts only when both of its parts are given.
void ReadAspectRatio(const DOMElement& element, DemoSettings& settings)
{
    const XMLCh* x = AttributeValue(element, u"AspectRatioX");
    const XMLCh* y = AttributeValue(element, u"AspectRatioY");
    if (x && y) {
        settings.aspectRatioX = ParseAtolNumber(x);
        settings.aspectRatioY = ParseAtolNumber(y);
    } else {
        settings.aspectRatioX = 4;
        settings.aspectRatioY = 3;
    }
}

// The sync editor's rows a minute and saved file, both optional here; a
// track parameter needs the rows a minute.
void ReadSyncSettings(const DOMElement& element, DemoSettings& settings)
{
    settings.syncRowsPerMinute = 0;
    if (const XMLCh* rows = AttributeValue(element, u"SyncRowsPerMinute")) {
        const int32_t number = ParseAtolNumber(rows);
        if (number <= 0)
            ThrowBadSyncRowsPerMinute(ToUtf8(rows));
        settings.syncRowsPerMinute = static_cast<uint32_t>(number);
    }
    settings.syncFile = ToUtf8(AttributeValue(element, u"SyncFile"));
}

// The first Settings element is the demo's settings.
void ReadSettings(const DescriptionElements& elements, DemoSettings& settings)
{
    if (elements.settings.empty())
        ThrowCorruptDescription();
    const DOMElement* element = elements.settings.front();
    settings.runningTime = static_cast<uint32_t>(RequiredNumber(*element, u"RunningTime"));
    settings.useOpenGL =
        xercesc::XMLString::equals(AttributeValue(*element, u"UseOpenGL"), u"true");
    settings.inputSurfaceCount =
        static_cast<uint32_t>(RequiredNumber(*element, u"NumberOfInputSurfaces"));
    settings.inputMusicFile = RequiredText(*element, u"InputMusicFile");
    ReadAspectRatio(*element, settings);
    ReadSyncSettings(*element, settings);
    settings.author.reset();
    settings.group.reset();
    settings.extraInfo.reset();
}

// Event times are kept in steps of 10 ms, rounded down.
uint32_t ReadEventTime(const DOMElement& element, const XMLCh* name)
{
    return static_cast<uint32_t>(RequiredNumber(element, name)) / 10 * 10;
}

Event ReadEvent(const DOMElement& element, Demo& demo)
{
    Event event;
    event.libraryFileName = RequiredText(element, u"LibraryFileName");
    event.functionName = RequiredText(element, u"FunctionName");
    event.start = ReadEventTime(element, u"StartTime");
    event.end = ReadEventTime(element, u"EndTime");
    const uint32_t duration = event.end - event.start;
    std::vector<KindedCurve> params;
    for (const DOMElement* param : ElementChildren(element, u"param"))
        params.push_back(ReadParamForm(*param, duration, demo));
    SetEventParams(event, demo.paramArena, params);
    return event;
}

// The parameters are read in the order of the file, which decides the
// failure reported first, into a scratch arena; then laid out for playing.
void ReadTracks(const DescriptionElements& elements, Demo& demo)
{
    for (const DOMElement* trackElement : elements.tracks) {
        Track& track = demo.tracks.emplace_back();
        for (const DOMElement* eventElement : ElementChildren(*trackElement))
            track.events.push_back(ReadEvent(*eventElement, demo));
    }
    LayOutParamsByStartTime(demo);
}

// The text of a node: its value, or for a node without one (an element, an
// entity reference) the text it contains.
std::string NodeText(const xercesc::DOMNode& node)
{
    const XMLCh* value = node.getNodeValue();
    return ToUtf8(value ? value : node.getTextContent());
}

// Texts are read only when the document has a Texts element; then every
// Text element counts, wherever it is, with the text of its first child
// node. One without any child node adds nothing.
void ReadTexts(const DescriptionElements& elements, TextTable& textTable)
{
    if (elements.texts.empty())
        return;
    for (const DOMElement* element : elements.textItems) {
        if (const xercesc::DOMNode* first = element->getFirstChild())
            textTable.AddText(NodeText(*first).c_str());
    }
}

}  // namespace

void ReadDemoDocument(const DOMDocument& document, Demo& demo, TextTable& textTable)
{
    const DescriptionElements elements = FindDescriptionElements(document);
    ReadLibraries(elements, demo);
    ReadSettings(elements, demo.settings);
    ReadTracks(elements, demo);
    ReadTexts(elements, textTable);
}
