/*
 * Loads a description through the player's loader, from a path or from memory, and gathers the
 * findings of all checks in one LintReport. Both entry points wrap their loader call in a Loader
 * and hand it to Lint, which owns the Demo, the texts and the places while the checks read them by
 * reference. A load that throws BasicException ends the run before the checks, which need a
 * complete Demo.
 */
#include "lint_description.h"

#include "basic_exception.h"
#include "demo_loader.h"
#include "demo_memory_loader.h"
#include "lint_checks.h"
#include "xml_platform_session.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

namespace {

using Loader = std::function<void(Demo&, TextTable&)>;

// The loader's failure, placed where the parser found the fault when it did.
void ReportLoadFailure(const BasicException& failure, const DescriptionPlaces* places,
                       LintReport& report)
{
    std::string message = failure.Message();
    // A finding is printed as one line with its control characters escaped, so a trailing newline
    // would show up as \x0A.
    while (!message.empty() && message.back() == '\n')
        message.pop_back();
    if (!places || !places->Failed() || !places->FirstError().Found()) {
        report.Problem(0, message);
        return;
    }
    const FirstParseError& parse = places->FirstError();
    report.ProblemAt(parse.Line(), parse.Column(), message + " (" + parse.Message() + ")");
}

void RunChecks(const LintSubject& subject, bool checkFiles, LintReport& report)
{
    CheckEventDeclarations(subject, report);
    CheckTrackOrder(subject, report);
    CheckParamCurves(subject, report);
    CheckNameWords(subject, report);
    CheckDeclaredWordCounts(subject, report);
    CheckResourceOrder(subject, report);
    CheckGroupGaps(subject, report);
    CheckSettings(subject, report);
    if (checkFiles) {
        CheckLibraryExports(subject, report);
        CheckMusic(subject, report);
        CheckSyncFile(subject, report);
    }
}

// bytes are the description's, for the places of its parts; without them
// (a file that cannot be read) only the loader's message is reported.
// Without given catalogues, each library's is looked for beside it when
// files are checked.
LintReport Lint(const Loader& load, const std::optional<std::string>& bytes,
                const std::string& directory, bool checkFiles,
                const LibraryCatalogues* given = nullptr)
{
    LintReport report;
    // Declared before places, so destroyed after it: Xerces objects have to be gone before the
    // platform is terminated.
    const XmlPlatformSession platform;
    static const std::string kNothing;
    // Both operands are const lvalues, so this binds without copying the bytes, and the text
    // outlives places.
    const std::string& text = bytes ? *bytes : kNothing;
    const DescriptionPlaces places(text.data(), text.size());
    Demo demo;
    TextTable texts;
    try {
        load(demo, texts);
    } catch (const BasicException& failure) {
        ReportLoadFailure(failure, bytes ? &places : nullptr, report);
        return report;
    }
    // Given catalogues win over a search. This has to follow the load, since the search reads
    // demo, and found must live until RunChecks returns because the subject only refers to it.
    const LibraryCatalogues found =
        checkFiles && !given ? FindLibraryCatalogues(demo, places, directory, report)
                             : LibraryCatalogues{};
    RunChecks(LintSubject{demo, texts, places, directory, given ? *given : found}, checkFiles,
              report);
    return report;
}

// The file's bytes, or nothing when it cannot be read (the loader then
// says so).
std::optional<std::string> ReadFile(const std::string& path)
{
    std::error_code error;
    // On Linux a directory can be opened as a stream and fails only when read, so it is sorted out
    // first. The error_code overload doesn't throw; a missing path yields false and then fails to
    // open.
    if (std::filesystem::is_directory(path, error))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream contents;
    // An empty file inserts nothing, which sets failbit on contents and not on in, so the result
    // is an empty string rather than nullopt.
    contents << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return contents.str();
}

std::string FolderOf(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    // "demos/a.xml" gives "demos" and "a.xml" gives "."; for "/a.xml" the cut would leave an empty
    // string, hence the root case.
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

LintReport LintDescriptionFile(const std::string& path)
{
    const Loader load = [&path](Demo& demo, TextTable& texts) {
        LoadDemo(path.c_str(), demo, texts);
    };
    return Lint(load, ReadFile(path), FolderOf(path), true);
}

LintReport LintDescriptionBytes(const char* bytes, std::size_t size, const std::string& name,
                                const LibraryCatalogues& catalogues)
{
    const Loader load = [&](Demo& demo, TextTable& texts) {
        LoadDemoFromMemory(bytes, size, name.c_str(), demo, texts);
    };
    // The string is a copy for the places, while the loader reads the caller's buffer. The
    // catalogues are used only during this call, so the default argument's temporary lives long
    // enough.
    return Lint(load, std::string(bytes, size), ".", false, &catalogues);
}
