#pragma once

// Helpers shared by the tests that load the test effect libraries: their
// paths, Demo records built by hand, and the record file they write.

#include "demo.h"
#include "param_curve.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

inline std::string EffectLibPath(const std::string& name)
{
    return std::string(MORVEX_EFFECT_LIBS_DIR) + "/" + name + ".so";
}

inline EffectLibrary MakeLibrary(const std::string& fileName,
                                 std::initializer_list<const char*> functionNames)
{
    EffectLibrary library;
    library.fileName = fileName;
    for (const char* name : functionNames) {
        EffectFunctionDecl decl;
        decl.name = name;
        library.functions.push_back(std::move(decl));
    }
    return library;
}

inline KindedCurve ConstantParam(int32_t value)
{
    return KindedCurve{ParamKind::Constant, ParamCurve{ConstantCurve{value}}};
}

// An event with constant parameters, kept in arena (the demo's, say).
inline Event MakeEvent(ParamArena& arena, const std::string& libraryFileName,
                       const std::string& functionName, uint32_t start, uint32_t end,
                       std::vector<int32_t> constants = {})
{
    Event event;
    event.start = start;
    event.end = end;
    event.libraryFileName = libraryFileName;
    event.functionName = functionName;
    std::vector<KindedCurve> params;
    for (int32_t value : constants)
        params.push_back(ConstantParam(value));
    SetEventParams(event, arena, params);
    return event;
}

inline std::vector<std::string> ReadLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

inline std::string ReadFileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A temporary file, removed at the end of the test.
class TempFile {
public:
    TempFile()
    {
        char pattern[] = "/tmp/morvex_test_XXXXXX";
        const int fd = mkstemp(pattern);
        if (fd >= 0)
            close(fd);
        path_ = pattern;
    }
    ~TempFile() { std::remove(path_.c_str()); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// The file the test effect libraries record their calls to, for one test.
class RecordFile {
public:
    RecordFile() { setenv("MORVEX_RECORD_FILE", file_.Path().c_str(), 1); }
    ~RecordFile() { unsetenv("MORVEX_RECORD_FILE"); }
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // The lines recorded since the last Take, which empties the file.
    std::vector<std::string> Take()
    {
        std::vector<std::string> lines = ReadLines(file_.Path());
        std::fclose(std::fopen(file_.Path().c_str(), "w"));
        return lines;
    }

private:
    TempFile file_;
};
