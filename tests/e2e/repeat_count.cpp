/*
 * Writes the line that counts a message's repeats and reads the count back out of a whole log; the
 * reader rebuilds the line with the writer, so both share one format.
 */
#include "repeat_count.h"

#include <cstdlib>

std::string RepeatCountLine(std::size_t repeats, const std::string& effect, int track, int event)
{
    if (repeats == 0)
        return "";
    return "(the message above came " + std::to_string(repeats) + " more times, from " +
           effect + " in track " + std::to_string(track) + ", event " + std::to_string(event) +
           ")\n";
}

std::optional<std::size_t> RepeatsInLog(const std::string& log, const std::string& text,
                                        const std::string& effect, int track, int event)
{
    if (log == text)
        return 0;
    const std::string lineBreak = !text.empty() && text.back() == '\n' ? "" : "\n";
    const std::string start = text + lineBreak + "(the message above came ";
    if (log.compare(0, start.size(), start) != 0)
        return std::nullopt;
    const std::size_t repeats = std::strtoul(log.c_str() + start.size(), nullptr, 10);
    // strtoul gives 0 where no number stands. Comparing the whole log also refuses text after the
    // line, or a count like "03".
    if (repeats == 0 || log != text + lineBreak + RepeatCountLine(repeats, effect, track, event))
        return std::nullopt;
    return repeats;
}
