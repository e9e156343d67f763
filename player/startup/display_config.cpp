/*
 * Turns the entries of an INI file into the fields of a DisplayConfig. DisplayConfigLoad has
 * ReadIniFile split the file, then ReadEntries looks each entry up in the kKeys table by its
 * dotted name and lets that row's reader check and store the value. Readers write to a copy of the
 * record, which replaces the caller's only after the whole file has passed, so keys absent from
 * the file keep what the caller put there.
 */
#include "display_config.h"

#include "ini_file.h"
#include "log.h"

#include <SDL.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

// The configuration record keeps driver names as plain pointers; the texts
// read from the file live here for the rest of the process.
std::string videoDriverName;
std::string audioDriverName;

// The whole text must be a decimal number within min and max: "800x" stops at the x and fails, and
// out then keeps its value.
bool ParseInt(const std::string& text, long min, long max, int32_t& out)
{
    // strtol reads empty text as 0 and leaves end at the terminator, which would pass as a depth
    // of 0.
    if (text.empty())
        return false;
    // strtol reports overflow through errno but never clears it.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < min || value > max)
        return false;
    out = static_cast<int32_t>(value);
    return true;
}

bool ParseBool(const std::string& text, bool& out)
{
    // The match is exact, so "Yes" or "on" is a bad value.
    if (text == "yes" || text == "true" || text == "1")
        out = true;
    else if (text == "no" || text == "false" || text == "0")
        out = false;
    else
        return false;
    return true;
}

bool ParseAudioFormat(const std::string& text, uint16_t& out)
{
    // Names without a byte-order suffix take the machine's own order.
    static const struct {
        const char* name;
        uint16_t format;
    } formats[] = {
        {"u8", AUDIO_U8},         {"s8", AUDIO_S8},         {"u16", AUDIO_U16SYS},
        {"s16", AUDIO_S16SYS},    {"u16lsb", AUDIO_U16LSB}, {"s16lsb", AUDIO_S16LSB},
        {"u16msb", AUDIO_U16MSB}, {"s16msb", AUDIO_S16MSB},
    };
    for (const auto& entry : formats) {
        if (text == entry.name) {
            out = entry.format;
            return true;
        }
    }
    return false;
}

// A yes/no key that turns one bit of flags on or off.
bool ReadFlag(const std::string& text, uint32_t& flags, uint32_t flag)
{
    bool on;
    if (!ParseBool(text, on))
        return false;
    flags = on ? (flags | flag) : (flags & ~flag);
    return true;
}

// One key of the file: how its value is read into the record.
struct KeyReader {
    const char* key;
    std::function<bool(const std::string&, DisplayConfig&)> read;
};

bool ReadDriver(const std::string& value, std::string& storage, const char*& field)
{
    storage = value;
    // Taken after the assignment, which may move the text; an empty value means null, SDL's own
    // choice.
    field = storage.empty() ? nullptr : storage.c_str();
    return true;
}

// FindKey compares these names exactly, section and key joined by a dot. A reader returns false to
// refuse a value, which ends the load.
const KeyReader kKeys[] = {
    {"video.width", [](auto& v, auto& c) { return ParseInt(v, 1, 32768, c.width); }},
    {"video.height", [](auto& v, auto& c) { return ParseInt(v, 1, 32768, c.height); }},
    {"video.depth", [](auto& v, auto& c) { return ParseInt(v, 0, 32, c.depth); }},
    {"video.fullscreen", [](auto& v, auto& c) { return ReadFlag(v, c.videoFlags, SDL_FULLSCREEN); }},
    {"video.driver",
     [](auto& v, auto& c) { return ReadDriver(v, videoDriverName, c.videoDriver); }},
    {"audio.enabled", [](auto& v, auto& c) { return ReadFlag(v, c.initFlags, kInitAudio); }},
    {"audio.rate", [](auto& v, auto& c) { return ParseInt(v, 1, 384000, c.audioRate); }},
    {"audio.channels", [](auto& v, auto& c) { return ParseInt(v, 1, 2, c.audioChannels); }},
    {"audio.format", [](auto& v, auto& c) { return ParseAudioFormat(v, c.audioFormat); }},
    {"audio.buffer", [](auto& v, auto& c) { return ParseInt(v, 1, 65536, c.audioBuffer); }},
    {"audio.driver",
     [](auto& v, auto& c) { return ReadDriver(v, audioDriverName, c.audioDriver); }},
};

const KeyReader* FindKey(const std::string& key)
{
    for (const auto& reader : kKeys)
        if (key == reader.key)
            return &reader;
    return nullptr;
}

std::string KeyName(const IniEntry& entry)
{
    if (entry.section.empty())
        return "key " + entry.key + " (before any section)";
    return "key " + entry.key + " in [" + entry.section + "]";
}

// Reads the entries in file order up to the first that is unknown or whose
// value is malformed; returns the reason for that one, or "".
std::string ReadEntries(const IniFile& ini, DisplayConfig& config, int& line)
{
    for (const IniEntry& entry : ini.entries) {
        // Set before the checks, so that on failure it names the refused entry.
        line = entry.line;
        // Key width in [video] becomes video.width; a key before any section is looked up as
        // written.
        const std::string key = entry.section.empty() ? entry.key : entry.section + "." + entry.key;
        const KeyReader* reader = FindKey(key);
        if (!reader)
            return "unknown " + KeyName(entry);
        if (!reader->read(entry.value, config))
            return "bad value \"" + entry.value + "\" for " + KeyName(entry);
    }
    return "";
}

int FailLoad(const std::string& reason)
{
    // The -1 returned below lets callers pass the failure straight on.
    LogMessage(("Couldn't read the display configuration: " + reason + "\n").c_str());
    return -1;
}

int FailAtLine(const char* path, int line, const std::string& reason)
{
    return FailLoad(std::string(path) + " line " + std::to_string(line) + ": " + reason);
}

}  // namespace

void DisplayConfigDefaults(DisplayConfig* config)
{
    *config = DisplayConfig{};
    // The driver names stay null from the reset above.
    config->initFlags = kInitTimer | kInitAudio | kInitVideo;
    config->width = 800;
    config->height = 600;
    config->depth = 32;
    config->videoFlags = SDL_HWSURFACE | SDL_DOUBLEBUF;
    config->audioRate = 44100;
    config->audioChannels = 2;
    config->audioFormat = AUDIO_S16SYS;
    config->audioBuffer = 2048;
}

int DisplayConfigLoad(const char* path, DisplayConfig* config)
{
    const IniFile ini = ReadIniFile(path);
    if (!ini.error.empty())
        return FailLoad(ini.error);
    DisplayConfig read = *config;  // the record changes only when all is well
    int entryLine = 0;
    const std::string entryFailure = ReadEntries(ini, read, entryLine);
    // The first bad line of the file is reported, whatever made it bad.
    if (ini.badLine > 0 && (entryFailure.empty() || ini.badLine < entryLine))
        return FailAtLine(path, ini.badLine, ini.badLineText);
    if (!entryFailure.empty())
        return FailAtLine(path, entryLine, entryFailure);
    *config = read;
    return 0;
}
