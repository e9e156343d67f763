#include "ini_file.h"

#include <ini.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// What inih's callbacks share while one file is read.
struct Reading {
    std::FILE* file = nullptr;
    int line = 0;  // the line last handed to inih
    std::vector<std::string> lines;
    int lineSize = 0;  // inih's line buffer
    bool tooLong = false;
    IniFile* ini = nullptr;
};

// Cuts a '#' comment that follows white space: inih itself takes only ';'
// after a value as a comment.
void CutHashComment(char* text)
{
    for (char* c = text + 1; *c; ++c) {
        if (*c == '#' && std::isspace(static_cast<unsigned char>(c[-1]))) {
            c[0] = '\n';
            c[1] = '\0';
            return;
        }
    }
}

// inih's reader: hands over one whole line at a time, so that inih's line
// numbers are the file's. Leading white space is dropped, because inih
// would take an indented line for the continuation of the value before it.
// A line longer than inih's buffer ends the reading.
char* ReadLine(char* buffer, int size, void* stream)
{
    Reading& reading = *static_cast<Reading*>(stream);
    if (!std::fgets(buffer, size, reading.file))
        return nullptr;
    ++reading.line;
    reading.lineSize = size;
    const std::size_t length = std::strlen(buffer);
    if (length + 1 == static_cast<std::size_t>(size) && buffer[length - 1] != '\n' &&
        !std::feof(reading.file)) {
        reading.tooLong = true;
        return nullptr;
    }
    char* text = buffer;
    while (*text == ' ' || *text == '\t')
        ++text;
    std::memmove(buffer, text, std::strlen(text) + 1);
    reading.lines.emplace_back(buffer, std::strcspn(buffer, "\r\n"));
    CutHashComment(buffer);
    return buffer;
}

int TakeEntry(void* user, const char* section, const char* key, const char* value)
{
    Reading& reading = *static_cast<Reading*>(user);
    reading.ini->entries.push_back(IniEntry{reading.line, section, key, value});
    return 1;
}

}  // namespace

IniFile ReadIniFile(const char* path)
{
    IniFile ini;
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "rb"));
    if (!file) {
        ini.error = std::string("cannot open ") + path;
        return ini;
    }
    Reading reading;
    reading.file = file.get();
    reading.ini = &ini;
    // Every entry is taken, so inih reports only lines it cannot read: the
    // first of them.
    const int firstBadLine = ini_parse_stream(ReadLine, &reading, TakeEntry, &reading);
    if (firstBadLine > 0) {
        ini.badLine = firstBadLine;
        ini.badLineText = "cannot read \"" + reading.lines.at(firstBadLine - 1) + "\"";
    } else if (reading.tooLong) {
        ini.badLine = reading.line;
        ini.badLineText = "the line is longer than the " + std::to_string(reading.lineSize - 2) +
                          " characters allowed";
    }
    return ini;
}
