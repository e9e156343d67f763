#include "param_form_reader.h"

#include "demo_load_failure.h"
#include "xml_dom_helpers.h"

#include <xercesc/util/XMLString.hpp>

#include <memory>
#include <utility>

using xercesc::DOMElement;

namespace {

KindedCurve ReadForm(const DOMElement& element, uint32_t eventDuration, int nesting);

// No type: a linear ramp from start to end over the whole event.
KindedCurve ReadRamp(const DOMElement& element, uint32_t eventDuration)
{
    SegmentCurve ramp;
    ramp.count = 1;
    ramp.smooth = 0;
    ramp.durations = std::make_unique<uint32_t[]>(1);
    ramp.values = std::make_unique<int32_t[]>(2);
    ramp.values[0] = RequiredNumber(element, u"start");
    ramp.values[1] = RequiredNumber(element, u"end");
    ramp.durations[0] = eventDuration;
    return {ParamKind::Segments, ParamCurve{std::move(ramp)}};
}

// "multi": a start value, then one "seg" child per segment with its duration
// and the value at its end.
KindedCurve ReadMultiSegment(const DOMElement& element)
{
    SegmentCurve curve;
    curve.smooth = xercesc::XMLString::equals(RequiredAttribute(element, u"interpol"), u"lin")
                       ? 0
                       : 1;
    const int32_t startValue = RequiredNumber(element, u"val");
    const std::vector<const DOMElement*> segments = ElementChildren(element, u"seg");
    curve.count = static_cast<uint32_t>(segments.size());
    curve.durations = std::make_unique<uint32_t[]>(segments.size());
    curve.values = std::make_unique<int32_t[]>(segments.size() + 1);
    curve.values[0] = startValue;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        curve.durations[i] = static_cast<uint32_t>(RequiredNumber(*segments[i], u"time"));
        curve.values[i + 1] = RequiredNumber(*segments[i], u"val");
    }
    return {ParamKind::Segments, ParamCurve{std::move(curve)}};
}

// "combi": exactly two operand elements, each a parameter of any form.
KindedCurve ReadCombination(const DOMElement& element, uint32_t eventDuration, int nesting)
{
    const std::vector<const DOMElement*> operands = ElementChildren(element);
    if (operands.size() != 2)
        ThrowCorruptCombi();
    if (nesting >= kMaxCombiNesting)
        ThrowCorruptDescription();
    CombiCurve combi;
    combi.op = RequiredNumber(element, u"op");
    KindedCurve a = ReadForm(*operands[0], eventDuration, nesting + 1);
    KindedCurve b = ReadForm(*operands[1], eventDuration, nesting + 1);
    combi.kindA = a.kind;
    combi.kindB = b.kind;
    combi.operandA = std::make_unique<ParamCurve>(std::move(a.curve));
    combi.operandB = std::make_unique<ParamCurve>(std::move(b.curve));
    return {ParamKind::Combi, ParamCurve{std::move(combi)}};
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

// Any other type: a constant, 0 when it has no value.
KindedCurve ReadConstant(const DOMElement& element)
{
    const XMLCh* value = AttributeValue(element, u"val");
    return {ParamKind::Constant, ParamCurve{ConstantCurve{value ? ParseAtolNumber(value) : 0}}};
}

KindedCurve ReadForm(const DOMElement& element, uint32_t eventDuration, int nesting)
{
    using xercesc::XMLString;
    const XMLCh* type = AttributeValue(element, u"type");
    if (!type)
        return ReadRamp(element, eventDuration);
    if (XMLString::equals(type, u"multi"))
        return ReadMultiSegment(element);
    if (XMLString::equals(type, u"combi"))
        return ReadCombination(element, eventDuration, nesting);
    if (XMLString::equals(type, u"sin"))
        return ReadSine(element);
    if (XMLString::equals(type, u"beat"))
        return ReadBeat(element);
    return ReadConstant(element);
}

}  // namespace

KindedCurve ReadParamForm(const DOMElement& element, uint32_t eventDuration)
{
    return ReadForm(element, eventDuration, 0);
}
