/*
 * Recognises a library message that comes again from the same source and turns the run into one
 * line. A text is first remembered, then each equal one is counted; taking the line resets the
 * count but keeps the text.
 */
#include "log_repeats.h"

namespace {

bool SameSource(const RepeatedMessage& last, const LogSource& source)
{
    // Outside any event, track and event are not compared.
    if (!source.effect)
        return !last.fromEvent;
    return last.fromEvent && last.track == source.track && last.event == source.event;
}

}  // namespace

bool CountRepeat(RepeatedMessage& last, const char* text, const LogSource& source)
{
    // An empty text means that nothing is remembered, so empty messages are not counted.
    if (last.text.empty() || !SameSource(last, source) || last.text != text)
        return false;
    ++last.repeats;
    return true;
}

void RememberMessage(RepeatedMessage& last, const char* text, const LogSource& source)
{
    last.text = text;
    last.fromEvent = source.effect != nullptr;
    // Copied: the count line may be written after the demo, which owns the
    // name, is gone.
    last.effect = source.effect ? source.effect : "";
    last.track = source.track;
    last.event = source.event;
    last.repeats = 0;
}

void ForgetMessage(RepeatedMessage& last)
{
    last.text.clear();
    last.repeats = 0;
}

std::string TakeRepeatLine(RepeatedMessage& last, bool logEndsLine)
{
    if (last.repeats == 0)
        return "";
    std::string line = logEndsLine ? "" : "\n";
    // A message sent five times was written once and counted four times, so the line says 4 more
    // times.
    line += "(the message above came " + std::to_string(last.repeats) + " more times, ";
    if (last.fromEvent)
        line += "from " + last.effect + " in track " + std::to_string(last.track) + ", event " +
                std::to_string(last.event);
    else
        line += "outside any event";
    line += ")\n";
    last.repeats = 0;
    return line;
}
