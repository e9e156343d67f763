/*
 * Turns a parameter element into a curve with its kind. ReadForm picks a reader by the type
 * attribute, and ReadCombination calls ReadForm again for its two operands, passing on the event's
 * duration and a nesting depth one higher. Segment arrays and copied operands go to the demo's
 * arena, so the result is valid only as long as that arena.
 */
#include "param_form_reader.h"

#include "demo_load_failure.h"
#include "xml_dom_helpers.h"

#include <xercesc/util/XMLString.hpp>

#include <vector>

using xercesc::DOMElement;

namespace {

// Declared ahead because ReadCombination and ReadForm call each other.
KindedCurve ReadForm(const DOMElement& element, uint32_t eventDuration, Demo& demo,
                     int nesting);

// No type: a linear ramp from start to end over the whole event.
KindedCurve ReadRamp(const DOMElement& element, uint32_t eventDuration, ParamArena& arena)
{
    const int32_t start = RequiredNumber(element, u"start");
    const int32_t end = RequiredNumber(element, u"end");
    // One segment as long as the event: start 0, end 100 and a duration of 2000 ms give the
    // durations {2000} and the values {0, 100}.
    return {ParamKind::Segments, ParamCurve{MakeSegmentCurve(arena, 0, {eventDuration},
                                                             {start, end})}};
}

// "multi": a start value, then one "seg" child per segment with its duration
// and the value at its end.
KindedCurve ReadMultiSegment(const DOMElement& element, ParamArena& arena)
{
    // Any interpolation other than "lin" counts as smooth.
    const int32_t smooth =
        xercesc::XMLString::equals(RequiredAttribute(element, u"interpol"), u"lin") ? 0 : 1;
    // The start value goes in first, which keeps values one longer than durations, as
    // MakeSegmentCurve demands. A start of 10 with segments (500 ms, 20) and (300 ms, 0) gives the
    // values {10, 20, 0} and the durations {500, 300}.
    std::vector<int32_t> values{RequiredNumber(element, u"val")};
    std::vector<uint32_t> durations;
    for (const DOMElement* segment : ElementChildren(element, u"seg")) {
        durations.push_back(static_cast<uint32_t>(RequiredNumber(*segment, u"time")));
        values.push_back(RequiredNumber(*segment, u"val"));
    }
    return {ParamKind::Segments, ParamCurve{MakeSegmentCurve(arena, smooth, durations, values)}};
}

// "combi": exactly two operand elements, each a parameter of any form.
KindedCurve ReadCombination(const DOMElement& element, uint32_t eventDuration, Demo& demo,
                            int nesting)
{
    // Children of any name count as operands; their order alone decides which is a and which is b.
    const std::vector<const DOMElement*> operands = ElementChildren(element);
    if (operands.size() != 2)
        ThrowCorruptCombi();
    // The outermost combination has nesting 0, so depths 0 to 63 are read and a 65th level is
    // refused before its operands are visited.
    if (nesting >= kMaxCombiNesting)
        ThrowCorruptDescription();
    const int32_t op = RequiredNumber(element, u"op");
    // Two statements fix the order of reading, and with it the order in which track operands are
    // added to the sync tracks.
    const KindedCurve a = ReadForm(*operands[0], eventDuration, demo, nesting + 1);
    const KindedCurve b = ReadForm(*operands[1], eventDuration, demo, nesting + 1);
    // The operands are copied into the arena, so the locals a and b may go out of scope.
    return {ParamKind::Combi, ParamCurve{MakeCombiCurve(demo.paramArena, op, a, b)}};
}

KindedCurve ReadSine(const DOMElement& element)
{
    SineCurve sine;
    sine.amplitude = RequiredNumber(element, u"ampli");
    sine.period = RequiredNumber(element, u"period");
    sine.offset = RequiredNumber(element, u"offset");
    sine.height = RequiredNumber(element, u"height");
    return {ParamKind::Sine, ParamCurve{sine}};
}

KindedCurve ReadBeat(const DOMElement& element)
{
    BeatCurve beat;
    beat.nameIndex = RequiredNumber(element, u"ID");
    beat.min = RequiredNumber(element, u"min");
    beat.max = RequiredNumber(element, u"max");
    return {ParamKind::Beat, ParamCurve{beat}};
}

// "track": a track of the sync editor, named as the editor shows it.
KindedCurve ReadTrack(const DOMElement& element, Demo& demo)
{
    const std::string name = ToUtf8(AttributeValue(element, u"name"));
    if (name.empty())
        ThrowUnnamedTrack(element);
    // Both checks come before Add, so a refused parameter leaves no track behind.
    if (demo.settings.syncRowsPerMinute == 0)
        ThrowNoSyncRowsPerMinute();
    TrackCurve track;
    // A plain pointer: the sync tracks must outlive the curve.
    track.tracks = demo.syncTracks.get();
    track.track = demo.syncTracks->Add(name);
    const XMLCh* scale = AttributeValue(element, u"scale");
    // Without a scale the track's value is used unchanged.
    track.scale = scale ? ParseAtolNumber(scale) : 1;
    track.rowsPerMinute = demo.settings.syncRowsPerMinute;
    return {ParamKind::Track, ParamCurve{track}};
}

// Any other type: a constant, 0 when it has no value.
KindedCurve ReadConstant(const DOMElement& element)
{
    const XMLCh* value = AttributeValue(element, u"val");
    return {ParamKind::Constant, ParamCurve{ConstantCurve{value ? ParseAtolNumber(value) : 0}}};
}

KindedCurve ReadForm(const DOMElement& element, uint32_t eventDuration, Demo& demo,
                     int nesting)
{
    ParamArena& arena = demo.paramArena;
    using xercesc::XMLString;
    const XMLCh* type = AttributeValue(element, u"type");
    if (!type)
        return ReadRamp(element, eventDuration, arena);
    if (XMLString::equals(type, u"multi"))
        return ReadMultiSegment(element, arena);
    if (XMLString::equals(type, u"combi"))
        return ReadCombination(element, eventDuration, demo, nesting);
    if (XMLString::equals(type, u"sin"))
        return ReadSine(element);
    if (XMLString::equals(type, u"beat"))
        return ReadBeat(element);
    if (XMLString::equals(type, u"track"))
        return ReadTrack(element, demo);
    // An unknown type is no error: with a val of 7 it becomes the constant 7.
    return ReadConstant(element);
}

}  // namespace

KindedCurve ReadParamForm(const DOMElement& element, uint32_t eventDuration, Demo& demo)
{
    return ReadForm(element, eventDuration, demo, 0);
}
