/*
 * Builds demo descriptions by joining strings from the inside out: parameter values go into an
 * event, events into a track, and the result is handed to the fixture that writes the file. Text
 * is inserted without escaping, so arguments must already be valid XML where they land.
 */
#include "description_parts.h"

#include <algorithm>
#include <iterator>

// A const array at namespace scope has internal linkage by default; the extern declaration in the
// included header is what lets other files link to it.
const char kRecorderLibrary[] = "<Library FileName=\"recorder.so\">"
                                "<F Name=\"Effect0\"/><F Name=\"Effect1\"><P Name=\"fail\"/></F>"
                                "</Library>";

std::string RecorderVariantLibrary(const std::string& tag)
{
    return "<Library FileName=\"" + tag + ".so\"><F Name=\"Effect0\"/>" +
           "<F Name=\"Effect1\"><P Name=\"fail\"/></F></Library>";
}

const char kSmallWindow[] = "[video]\nwidth = 320\nheight = 240\n[audio]\nenabled = no\n";

std::string Settings(int runningTime, bool openGL, const std::string& musicFile,
                     const std::string& extra)
{
    // Yields bare attributes, not an element. XML forbids repeated attributes, so extra must not
    // name one already set here.
    return "RunningTime=\"" + std::to_string(runningTime) + "\" UseOpenGL=\"" +
           (openGL ? "true" : "false") + "\" NumberOfInputSurfaces=\"1\" InputMusicFile=\"" +
           musicFile + "\" " + extra;
}

std::string Event(const std::string& library, const std::string& function, int start, int end,
                  const std::string& params)
{
    return "<Event LibraryFileName=\"" + library + "\" FunctionName=\"" + function +
           "\" StartTime=\"" + std::to_string(start) + "\" EndTime=\"" + std::to_string(end) +
           "\">" + params + "</Event>";
}

std::string Track(const std::string& events)
{
    return "<Track>" + events + "</Track>";
}

std::string Const(int value)
{
    return "<param type=\"const\" val=\"" + std::to_string(value) + "\"/>";
}

// Keeps the order of values, which matters because a param carries no name; an empty list gives
// empty text, like Event's default.
std::string Consts(const std::vector<int32_t>& values)
{
    std::string params;
    for (int32_t value : values)
        params += Const(value);
    return params;
}

std::string FunctionDeclaration(const char* name, int params)
{
    std::string text = std::string("<Function Name=\"") + name + "\">";
    // Names count from zero: 2 params give p0 and p1.
    for (int i = 0; i < params; ++i)
        text += "<Param Name=\"p" + std::to_string(i) + "\"/>";
    return text + "</Function>";
}

std::vector<std::string> Matching(const std::vector<std::string>& lines, const std::string& part)
{
    std::vector<std::string> found;
    // An empty part matches every line. The result is a new list, so calls can be nested to narrow
    // by several parts.
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(found),
                 [&](const std::string& line) { return line.find(part) != std::string::npos; });
    return found;
}
