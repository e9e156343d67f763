/*
 * Turns a library's catalogue XML into effect records. ReadEffectCatalogue parses and checks the
 * document, ReadEffect handles one Effect element, and ReadNameWord handles those of its words
 * whose kind is "name". Words refer to each other by name in the XML but by number in the records,
 * so the whole word list is passed down to resolve them.
 */
#include "effect_catalogue.h"

#include "hardened_dom_parser.h"
#include "xml_dom_helpers.h"

#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>

namespace {

using xercesc::DOMElement;
using xercesc::XMLString;

// A missing attribute and an empty one look the same to the callers.
std::string Attribute(const DOMElement& element, const XMLCh* name)
{
    const XMLCh* value = AttributeValue(element, name);
    return value ? ToUtf8(value) : std::string();
}

// The meaning's first clause, as the reports quote it: "parent group" of
// "parent group; 0 for the world".
std::string ShortMeaning(const std::string& about)
{
    return about.substr(0, about.find_first_of(";:"));
}

// Gives the first match, counted from 1, which leaves 0 free to mean that no word has the name.
// With words "group", "on", "size", the name "on" gives 2.
uint32_t WordNumber(const std::vector<const DOMElement*>& words, const std::string& name)
{
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (Attribute(*words[i], u"name") == name)
            return static_cast<uint32_t>(i + 1);
    }
    return 0;
}

NameWord ReadNameWord(const std::vector<const DOMElement*>& words, std::size_t index)
{
    const DOMElement& word = *words[index];
    NameWord name;
    name.word = static_cast<uint32_t>(index + 1);
    name.meaning = ShortMeaning(Attribute(word, u"about"));
    name.resource = Attribute(word, u"resource");
    name.resourceUse = Attribute(word, u"use") == "makes" ? ResourceUse::Makes : ResourceUse::Uses;
    // The first attribute that matches decides: zero, then list, then when. With none of them the
    // use stays Always.
    if (Attribute(word, u"zero") == "world") {
        name.use = NameUse::ZeroMeansWorld;
    } else if (Attribute(word, u"list") == "until-not-positive") {
        name.use = NameUse::ListUntilNotPositive;
    } else if (const std::string flag = Attribute(word, u"when"); !flag.empty()) {
        name.use = NameUse::WhenFlagSet;
        name.flagWord = WordNumber(words, flag);
    }
    return name;
}

EffectWords ReadEffect(const DOMElement& element)
{
    EffectWords effect;
    effect.function = Attribute(element, u"name");
    const std::vector<const DOMElement*> words = ElementChildren(element, u"Word");
    effect.wordCount = static_cast<uint32_t>(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) {
        // The index runs over all words, not just the names, so a name in third place gets word 3
        // even if it is the first name.
        if (Attribute(*words[i], u"kind") == "name")
            effect.names.push_back(ReadNameWord(words, i));
    }
    return effect;
}

}  // namespace

// The result points into effects, so it is valid only until that vector changes. If a name occurs
// twice, the first is found.
const EffectWords* EffectCatalogue::Find(const std::string& function) const
{
    for (const EffectWords& effect : effects) {
        if (effect.function == function)
            return &effect;
    }
    return nullptr;
}

bool ReadEffectCatalogue(const std::string& path, EffectCatalogue& catalogue, std::string& error)
{
    HardenedDomParser parser;
    try {
        parser.Get().parse(path.c_str());
    } catch (const xercesc::XMLException& failure) {
        error = ToUtf8(failure.getMessage());
        return false;
    }
    const xercesc::DOMDocument* document = parser.Get().getDocument();
    const DOMElement* root = document ? document->getDocumentElement() : nullptr;
    if (parser.Get().getErrorCount() > 0 || !root) {
        error = parser.FirstError().Found() ? parser.FirstError().Text() : "no XML document";
        return false;
    }
    if (!XMLString::equals(root->getTagName(), u"EffectCatalogue")) {
        error = "its root element is " + ToUtf8(root->getTagName()) + ", not EffectCatalogue";
        return false;
    }
    // Cleared only once the document has passed the checks, so the failures above leave the
    // caller's catalogue as it was.
    catalogue.effects.clear();
    for (const DOMElement* effect : ElementChildren(*root, u"Effect"))
        catalogue.effects.push_back(ReadEffect(*effect));
    return true;
}
