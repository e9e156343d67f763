/*
 * Walks every event of every track and records which named resources it makes and which it reads,
 * keyed by resource kind and text index. Name words come from the catalogues; beat curves are
 * found in the parameters themselves and count as reads of a "beat" even when the event's function
 * has no catalogue entry. Makers are grouped by key so that a check can look up those of a given
 * reader, while readers stay in a flat list in the order of the walk.
 */
#include "resource_uses.h"

#include "name_word_values.h"

#include <variant>

namespace {

uint64_t WordLine(const LintSubject& subject, std::size_t track, std::size_t event, uint32_t word)
{
    // Words count from 1 and Param elements from 0, so word 2 is element 1. Word 0 must not come
    // here: the unsigned subtraction would wrap to 4294967295.
    const xercesc::DOMElement* element = subject.places.ParamElement(track, event, word - 1);
    const uint64_t line = element ? subject.places.LineOf(element) : 0;
    // A Param without an element or a known line is placed at its event instead.
    return line > 0 ? line : subject.places.EventLine(track, event);
}

// The beat curves of a parameter, inside combinations too.
void CollectBeatCurves(ParamKind kind, const ParamCurve& curve, std::vector<int32_t>& names)
{
    // The kind and the alternative held in form must both say beat; the pointer is null for
    // another alternative.
    if (const auto* beat = std::get_if<BeatCurve>(&curve.form); beat && kind == ParamKind::Beat)
        names.push_back(beat->nameIndex);
    if (const auto* combi = std::get_if<CombiCurve>(&curve.form);
        combi && kind == ParamKind::Combi) {
        // An operand may be null. Names are not made unique: a combination of beat 4 with a nested
        // combination that also holds beat 4 yields 4 twice, and so two readers of one key.
        if (combi->operandA)
            CollectBeatCurves(combi->kindA, *combi->operandA, names);
        if (combi->operandB)
            CollectBeatCurves(combi->kindB, *combi->operandB, names);
    }
}

void CollectNameWords(const LintSubject& subject, std::size_t k, std::size_t j,
                      ResourceUses& uses)
{
    const Event& event = subject.demo.tracks[k].events[j];
    const EffectWords* effect =
        FindEffect(subject.catalogues, event.libraryFileName, event.functionName);
    if (!effect)
        return;
    for (const NameWordValues& read : ReadNameWords(event, *effect)) {
        const NameWord& name = read.name;
        // Some name words look up a text without naming a resource; they have no maker to be
        // ordered against.
        if (name.resource.empty())
            continue;
        const std::string calling = event.functionName + " in " + EventName(k, j);
        const ResourceWord word{k,
                                j,
                                event.start,
                                event.end,
                                WordLine(subject, k, j, name.word),
                                "word " + std::to_string(name.word) + " (" + name.meaning +
                                    ") of " + calling,
                                calling};
        // A word with several known values counts once for each: a segment curve with corners 3
        // and 5 gives the keys of texts 3 and 5, but not of 4 between them. With no known value
        // the word leaves no trace.
        for (int32_t text : read.lookedUp) {
            const ResourceKey key{name.resource, text};
            // Whatever is not Makes counts as a read.
            if (name.resourceUse == ResourceUse::Makes)
                uses.makers[key].push_back(word);
            else
                uses.readers.emplace_back(key, word);
        }
    }
}

void CollectBeatReaders(const LintSubject& subject, std::size_t k, std::size_t j,
                        ResourceUses& uses)
{
    const Event& event = subject.demo.tracks[k].events[j];
    // p indexes the parameters from 0, while the texts and WordLine take the word number, p + 1.
    for (uint32_t p = 0; p < event.paramCount; ++p) {
        std::vector<int32_t> beats;
        CollectBeatCurves(event.paramKinds[p], event.params[p], beats);
        for (int32_t text : beats)
            uses.readers.emplace_back(
                ResourceKey{"beat", text},
                ResourceWord{k, j, event.start, event.end, WordLine(subject, k, j, p + 1),
                             "the beat curve of word " + std::to_string(p + 1) + " of " +
                                 event.functionName + " in " + EventName(k, j),
                             event.functionName + " in " + EventName(k, j)});
    }
}

}  // namespace

ResourceUses CollectResourceUses(const LintSubject& subject)
{
    ResourceUses uses;
    for (std::size_t k = 0; k < subject.demo.tracks.size(); ++k) {
        for (std::size_t j = 0; j < subject.demo.tracks[k].events.size(); ++j) {
            // Name words go in before beat curves, and events in file order. CheckResourceOrder
            // reports an event and resource only once, so this order decides which word it names.
            CollectNameWords(subject, k, j, uses);
            CollectBeatReaders(subject, k, j, uses);
        }
    }
    return uses;
}

std::string ResourceName(const LintSubject& subject, const ResourceKey& key)
{
    // GetText gives null for an index without a text, so key {"group", 7} then reads "the group
    // 7".
    const char* text = subject.texts.GetText(key.second);
    return "the " + key.first + " " + (text ? std::string(text) : std::to_string(key.second));
}
