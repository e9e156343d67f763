/*
 * Loads two demo descriptions and lists where they differ in settings, events and parameter words.
 * Events are paired by their place in run order, and each pair is checked from the outside in:
 * function, times, word count, then the words. A word is compared in one of three ways: by the
 * text it names, by the written form of a curve with a beat in it, or by its value at every
 * millisecond. An empty string from the word comparisons means that they found no difference. The
 * effect catalogues decide which words are names.
 */
#include "description_diff.h"

#include "basic_exception.h"
#include "demo.h"
#include "demo_loader.h"
#include "effect_catalogue.h"
#include "param_evaluation.h"
#include "text_table.h"
#include "xml_platform_session.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>

namespace {

// The catalogues by the library file each describes.
using Catalogues = std::map<std::string, EffectCatalogue>;

std::string WithoutFolder(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "/x/Kelvane.effects.xml" gives "Kelvane.so". A file called just ".effects.xml" is refused, since
// no library name would be left.
std::string LibraryOfCatalogue(const std::string& path)
{
    const std::string suffix = ".effects.xml";
    const std::string name = WithoutFolder(path);
    if (name.size() <= suffix.size() ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        throw BasicException("%s is no LIBRARY.effects.xml file", path.c_str());
    return name.substr(0, name.size() - suffix.size()) + ".so";
}

Catalogues ReadCatalogues(const std::vector<std::string>& paths)
{
    Catalogues catalogues;
    for (const std::string& path : paths) {
        std::string error;
        // The index operator makes an empty catalogue for the library, which the reader then fills
        // in place. On failure the exception discards the whole map.
        if (!ReadEffectCatalogue(path, catalogues[LibraryOfCatalogue(path)], error))
            throw BasicException("%s", error.c_str());
    }
    return catalogues;
}

// Each demo has a text table of its own instead of the shared instance, so the same index can name
// different texts in the two.
struct LoadedDemo {
    Demo demo;
    TextTable texts;
};

std::unique_ptr<LoadedDemo> Load(const std::string& path)
{
    auto loaded = std::make_unique<LoadedDemo>();
    LoadDemo(path.c_str(), loaded->demo, loaded->texts);
    return loaded;
}

// The events in the order the player calls them in a frame: the last
// track first, each track's events in file order.
std::vector<const Event*> RunOrder(const Demo& demo)
{
    // The pointers lead into the demo's tracks, so the demo must stay alive and unchanged while
    // the list is in use.
    std::vector<const Event*> events;
    for (auto track = demo.tracks.rbegin(); track != demo.tracks.rend(); ++track) {
        for (const Event& event : track->events)
            events.push_back(&event);
    }
    return events;
}

std::string TextOf(const TextTable& texts, int32_t index)
{
    const char* text = texts.GetText(index);
    // The quotes keep a text that happens to read "no text 3" apart from an index that has no
    // text.
    return text ? "\"" + std::string(text) + "\"" : "no text " + std::to_string(index);
}

bool HoldsBeat(ParamKind kind, const ParamCurve& curve)
{
    if (kind == ParamKind::Beat)
        return true;
    // Operands may be combinations themselves, so the search goes down to the leaves. Both operand
    // pointers must be set.
    if (const auto* combi = std::get_if<CombiCurve>(&curve.form))
        return HoldsBeat(combi->kindA, *combi->operandA) ||
               HoldsBeat(combi->kindB, *combi->operandB);
    return false;
}

// A curve that holds a beat, written out with the beat's name; it cannot be
// evaluated without the library that makes the beat.
std::string BeatForm(ParamKind kind, const ParamCurve& curve, const TextTable& texts)
{
    if (const auto* beat = std::get_if<BeatCurve>(&curve.form))
        return "beat " + TextOf(texts, beat->nameIndex) + " min " + std::to_string(beat->min) +
               " max " + std::to_string(beat->max);
    if (const auto* combi = std::get_if<CombiCurve>(&curve.form))
        return "combi " + std::to_string(combi->op) + " (" +
               BeatForm(combi->kindA, *combi->operandA, texts) + ", " +
               BeatForm(combi->kindB, *combi->operandB, texts) + ")";
    // A part without a beat is written as its value at time 0, with a mark when the evaluation
    // reports that it is not constant.
    bool constant = true;
    return std::to_string(EvaluateParam(0, 0, kind, curve, constant)) +
           (constant ? "" : " and more");
}

int32_t ValueAt(uint32_t t, const Event& event, uint32_t word)
{
    // EvaluateParam needs somewhere to report whether the value is constant; the answer is not
    // used here.
    bool constant = true;
    return EvaluateParam(t, event.start, event.paramKinds[word], event.params[word], constant);
}

// The first difference of the word's values over the event, or "".
std::string ValueDifference(const Event& a, const Event& b, uint32_t word)
{
    // CompareEvents has already found the times of both events equal, so the times of a serve for
    // b. The end is included: an event from 0 to 2000 is compared at up to 2001 times, stopping at
    // the first difference.
    for (uint32_t t = a.start; t <= a.end; ++t) {
        const int32_t before = ValueAt(t, a, word);
        const int32_t after = ValueAt(t, b, word);
        if (before != after) {
            std::ostringstream out;
            out << before << " in the old, " << after << " in the new at " << t << " ms";
            return out.str();
        }
    }
    return "";
}

// Returns null when the library has no catalogue, when the catalogue lacks the function, or when
// the word is not a name; the word is then compared by value. The pointer leads into the
// catalogues.
const NameWord* FindNameWord(const Catalogues& catalogues, const Event& event, uint32_t word)
{
    const auto catalogue = catalogues.find(WithoutFolder(event.libraryFileName));
    if (catalogue == catalogues.end())
        return nullptr;
    const EffectWords* effect = catalogue->second.Find(event.functionName);
    if (!effect)
        return nullptr;
    for (const NameWord& name : effect->names) {
        // Catalogues number words from 1 and the events' arrays from 0, so index 9 is the
        // catalogue's word 10.
        if (name.word == word + 1)
            return &name;
    }
    return nullptr;
}

// A name word's text, or what its value means when it names nothing.
std::string NameOf(const Event& event, uint32_t word, const NameWord& name,
                   const TextTable& texts)
{
    // A name is taken at the event's start, so a later change of the word's value is not looked
    // at.
    const int32_t value = ValueAt(event.start, event, word);
    // With the flag at 0 at the start, any two values of this word count as equal. The flag word
    // is numbered from 1 as well.
    if (name.use == NameUse::WhenFlagSet && ValueAt(event.start, event, name.flagWord - 1) == 0)
        return "(not read)";
    if (value == 0 && name.use == NameUse::ZeroMeansWorld)
        return "(the world)";
    // 0 and -1 both end a list, so they get the same description and do not count as a difference.
    if (value <= 0 && name.use == NameUse::ListUntilNotPositive)
        return "(end of list)";
    return TextOf(texts, value);
}

// The two demos being compared, and the catalogues of their libraries.
struct Comparison {
    // These are references, so the demos and catalogues must outlive the comparison;
    // DescriptionDifferences holds all three until it returns.
    const LoadedDemo& before;
    const LoadedDemo& after;
    const Catalogues& catalogues;
};

std::string WordDifference(const Comparison& comparison, const Event& a, const Event& b,
                           uint32_t word)
{
    const TextTable& textsA = comparison.before.texts;
    const TextTable& textsB = comparison.after.texts;
    const ParamKind kindA = a.paramKinds[word];
    const ParamKind kindB = b.paramKinds[word];
    // Looking the word up for a alone is enough, since CompareEvents gets here only when both
    // events call the same function of the same library.
    if (const NameWord* name = FindNameWord(comparison.catalogues, a, word)) {
        const std::string before = NameOf(a, word, *name, textsA);
        const std::string after = NameOf(b, word, *name, textsB);
        return before == after ? "" : before + " in the old, " + after + " in the new";
    }
    // One side with a beat is enough: the other is then written out in the same way, so a beat
    // replaced by a constant 5 is reported as such.
    if (HoldsBeat(kindA, a.params[word]) || HoldsBeat(kindB, b.params[word])) {
        const std::string before = BeatForm(kindA, a.params[word], textsA);
        const std::string after = BeatForm(kindB, b.params[word], textsB);
        return before == after ? "" : before + " in the old, " + after + " in the new";
    }
    // Comparing values lets two curves of different kinds count as equal when they give the same
    // numbers.
    return ValueDifference(a, b, word);
}

void CompareEvents(const Comparison& comparison, size_t index, const Event& a, const Event& b,
                   std::vector<std::string>& differences)
{
    std::ostringstream where;
    where << "event " << index << " in run order (" << a.functionName << " of "
          << a.libraryFileName << ")";
    // Words of different functions have nothing to do with each other, so this one line stands for
    // the whole event.
    if (a.libraryFileName != b.libraryFileName || a.functionName != b.functionName) {
        differences.push_back(where.str() + " calls " + b.functionName + " of " +
                              b.libraryFileName + " in the new");
        return;
    }
    if (a.start != b.start || a.end != b.end) {
        std::ostringstream out;
        out << where.str() << ": " << a.start << " to " << a.end << " ms in the old, "
            << b.start << " to " << b.end << " ms in the new";
        differences.push_back(out.str());
        return;
    }
    // Equal counts are what allow the loop below to use one index for both events' arrays.
    if (a.paramCount != b.paramCount) {
        differences.push_back(where.str() + ": " + std::to_string(a.paramCount) +
                              " words in the old, " + std::to_string(b.paramCount) +
                              " in the new");
        return;
    }
    for (uint32_t word = 0; word < a.paramCount; ++word) {
        const std::string difference = WordDifference(comparison, a, b, word);
        if (!difference.empty())
            differences.push_back(where.str() + ", word " + std::to_string(word + 1) + ": " +
                                  difference);
    }
}

void CompareSettings(const DemoSettings& a, const DemoSettings& b,
                     std::vector<std::string>& differences)
{
    if (a.runningTime != b.runningTime)
        differences.push_back("running time " + std::to_string(a.runningTime) + " ms in the old, " +
                              std::to_string(b.runningTime) + " ms in the new");
    if (a.useOpenGL != b.useOpenGL || a.inputSurfaceCount != b.inputSurfaceCount ||
        a.aspectRatioX != b.aspectRatioX || a.aspectRatioY != b.aspectRatioY)
        differences.push_back("the settings of OpenGL, input surfaces or aspect ratio differ");
    if (a.inputMusicFile != b.inputMusicFile)
        differences.push_back("music " + a.inputMusicFile + " in the old, " + b.inputMusicFile +
                              " in the new");
}

}  // namespace

std::vector<std::string> DescriptionDifferences(const std::string& oldPath,
                                                const std::string& newPath,
                                                const std::vector<std::string>& cataloguePaths)
{
    // Declared first and so destroyed last: the catalogues and both demos are read and freed while
    // the session exists.
    const XmlPlatformSession platform;
    const Catalogues catalogues = ReadCatalogues(cataloguePaths);
    const std::unique_ptr<LoadedDemo> before = Load(oldPath);
    const std::unique_ptr<LoadedDemo> after = Load(newPath);
    const Comparison comparison{*before, *after, catalogues};
    std::vector<std::string> differences;
    CompareSettings(before->demo.settings, after->demo.settings, differences);
    const std::vector<const Event*> a = RunOrder(before->demo);
    const std::vector<const Event*> b = RunOrder(after->demo);
    if (a.size() != b.size())
        differences.push_back(std::to_string(a.size()) + " events in the old, " +
                              std::to_string(b.size()) + " in the new");
    // Pairing is by position, with no search for a better match, so an event inserted early on
    // shifts all later pairs and can make each of them differ.
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        CompareEvents(comparison, i, *a[i], *b[i], differences);
    return differences;
}
