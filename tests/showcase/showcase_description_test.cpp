// The showcase stays complete as it changes: its description, read with
// Xerces, calls every effect that the built Kelvane.so and Flock.so
// export, draws the world into the window and into both render textures
// and shows both textures, and writes every form of parameter, with beat
// curves from its own music and from a MakeBeat of its own.
#include "module_symbols.h"
#include "xml_dom_helpers.h"

#include <gtest/gtest.h>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLString.hpp>

#include <set>
#include <string>
#include <vector>

namespace {

using xercesc::DOMElement;
using xercesc::XMLString;

const std::string kDescription = std::string(MORVEX_SOURCE_DIR) + "/demos/showcase/showcase.xml";

// A parameter as written: its form ("const", "ramp", "multi lin",
// "multi smooth", "sin", "combi 0", "combi 1", "beat", or the type as
// written), its constant value or beat name, and its operands.
struct WrittenParam {
    std::string form;
    int32_t value = 0;
    std::vector<WrittenParam> operands;
};

struct WrittenEvent {
    std::string library;
    std::string function;
    std::vector<WrittenParam> params;
};

struct WrittenDemo {
    std::vector<WrittenEvent> events;
    std::vector<std::string> texts;
    std::string music;
};

std::string Attribute(const DOMElement& element, const char16_t* name)
{
    const XMLCh* value = AttributeValue(element, name);
    return value != nullptr ? ToUtf8(value) : std::string();
}

// A number as the loader reads it; 0 when the attribute is missing.
int32_t Number(const DOMElement& element, const char16_t* name)
{
    const XMLCh* value = AttributeValue(element, name);
    return value != nullptr ? ParseAtolNumber(value) : 0;
}

WrittenParam ReadParam(const DOMElement& element)
{
    const std::string type = Attribute(element, u"type");
    WrittenParam param;
    if (AttributeValue(element, u"type") == nullptr) {
        param.form = "ramp";
    } else if (type == "multi") {
        param.form = Attribute(element, u"interpol") == "lin" ? "multi lin" : "multi smooth";
    } else if (type == "combi") {
        param.form = "combi " + Attribute(element, u"op");
        for (const DOMElement* operand : ElementChildren(element))
            param.operands.push_back(ReadParam(*operand));
    } else if (type == "beat") {
        param.form = "beat";
        param.value = Number(element, u"ID");
    } else {
        param.form = type;
        param.value = Number(element, u"val");
    }
    return param;
}

WrittenDemo ReadShowcase()
{
    xercesc::XMLPlatformUtils::Initialize();
    WrittenDemo demo;
    {
        xercesc::XercesDOMParser parser;
        parser.parse(kDescription.c_str());
        const xercesc::DOMDocument* document = parser.getDocument();
        if (document == nullptr || parser.getErrorCount() != 0) {
            ADD_FAILURE() << "cannot read " << kDescription;
        } else {
            ForEachElementInDocumentOrder(*document, [&demo](const DOMElement& element) {
                const XMLCh* name = element.getTagName();
                if (XMLString::equals(name, u"Event")) {
                    WrittenEvent event{Attribute(element, u"LibraryFileName"),
                                       Attribute(element, u"FunctionName"),
                                       {}};
                    for (const DOMElement* param : ElementChildren(element, u"param"))
                        event.params.push_back(ReadParam(*param));
                    demo.events.push_back(event);
                } else if (XMLString::equals(name, u"Text")) {
                    demo.texts.push_back(ToUtf8(element.getTextContent()));
                } else if (XMLString::equals(name, u"Settings")) {
                    demo.music = Attribute(element, u"InputMusicFile");
                }
            });
        }
    }
    xercesc::XMLPlatformUtils::Terminate();
    return demo;
}

const WrittenDemo& Showcase()
{
    static const WrittenDemo demo = ReadShowcase();
    return demo;
}

// The effects of a module: what it exports but its entry points and its
// resource producers.
std::set<std::string> EffectsOf(const std::string& module)
{
    std::set<std::string> effects;
    for (const std::string& symbol : ExportedNames(module))
        if (symbol.rfind("Morvex_", 0) != 0 && symbol.rfind("Produce", 0) != 0 &&
            symbol.rfind("Release", 0) != 0)
            effects.insert(symbol);
    return effects;
}

std::set<std::string> CalledFunctions(const std::string& library)
{
    std::set<std::string> called;
    for (const WrittenEvent& event : Showcase().events)
        if (event.library == library)
            called.insert(event.function);
    return called;
}

void CollectForms(const WrittenParam& param, std::set<std::string>& forms,
                  std::set<int32_t>& beatNames)
{
    forms.insert(param.form);
    if (param.form == "beat")
        beatNames.insert(param.value);
    for (const WrittenParam& operand : param.operands)
        CollectForms(operand, forms, beatNames);
}

std::string Text(int32_t index)
{
    const std::vector<std::string>& texts = Showcase().texts;
    return index >= 0 && static_cast<size_t>(index) < texts.size() ? texts[index] : "";
}

// What the events of a function do with their first words when those are
// constants: "0" (Show3D into the window) or the text their name word
// names ("Render1").
std::set<std::string> Targets(const char* function, size_t nameWord, bool flagged)
{
    std::set<std::string> targets;
    for (const WrittenEvent& event : Showcase().events) {
        if (event.function != function || event.params.size() <= nameWord)
            continue;
        if (flagged && event.params[0].form == "const" && event.params[0].value == 0)
            targets.insert("window");
        else if (event.params[nameWord].form == "const")
            targets.insert(Text(event.params[nameWord].value));
    }
    return targets;
}

TEST(ShowcaseDescription, CallsEveryEffectOfKelvaneAndFlockAndNothingElse)
{
    ASSERT_FALSE(Showcase().events.empty());
    EXPECT_EQ(CalledFunctions("Kelvane.so"), EffectsOf(KELVANE_MODULE));
    EXPECT_EQ(CalledFunctions("Flock.so"), EffectsOf(FLOCK_MODULE));
    std::set<std::string> libraries;
    for (const WrittenEvent& event : Showcase().events)
        libraries.insert(event.library);
    EXPECT_EQ(libraries, (std::set<std::string>{"Kelvane.so", "Flock.so"}));
}

TEST(ShowcaseDescription, WritesEveryFormOfParameter)
{
    std::set<std::string> forms;
    std::set<int32_t> beatNames;
    for (const WrittenEvent& event : Showcase().events)
        for (const WrittenParam& param : event.params)
            CollectForms(param, forms, beatNames);
    EXPECT_EQ(forms, (std::set<std::string>{"const", "ramp", "multi lin", "multi smooth", "sin",
                                            "combi 0", "combi 1", "beat"}));
    // Beat curves of the music, as Flock.so finds its beats, and of a beat
    // that a MakeBeat event defines.
    std::set<std::string> beats;
    for (int32_t name : beatNames)
        beats.insert(Text(name));
    EXPECT_EQ(beats.count("beats:" + Showcase().music), 1u);
    std::set<std::string> madeBeats;
    for (const WrittenEvent& event : Showcase().events)
        if (event.function == "MakeBeat" && !event.params.empty() &&
            event.params[0].form == "const")
            madeBeats.insert(Text(event.params[0].value));
    ASSERT_FALSE(madeBeats.empty());
    for (const std::string& made : madeBeats)
        EXPECT_EQ(beats.count(made), 1u) << "no beat curve reads the beat " << made;
}

TEST(ShowcaseDescription, DrawsIntoTheWindowAndBothRenderTexturesAndShowsBoth)
{
    EXPECT_EQ(Targets("Show3D", 1, true),
              (std::set<std::string>{"window", "Render1", "Render2"}));
    EXPECT_EQ(Targets("ShowTexture", 0, false), (std::set<std::string>{"Render1", "Render2"}));
}

}  // namespace
