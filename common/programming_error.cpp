/*
 * Installs a terminate handler, then throws through a noexcept frame, so that the handler can
 * still read the message before aborting.
 */
#include "programming_error.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

[[noreturn]] void ReportAndTerminate()
{
    if (auto current = std::current_exception()) {
        try {
            // Rethrowing recovers the typed object; any other exception type aborts without a
            // message.
            std::rethrow_exception(current);
        } catch (const ProgrammingError& error) {
            std::fprintf(stderr, "programming error: %s\n", error.what());
        } catch (...) {
        }
    }
    std::abort();
}

[[noreturn]] void Throw(const char* what)
{
    throw ProgrammingError(what);
}

}  // namespace

void RaiseProgrammingError(const char* what) noexcept
{
    std::set_terminate(ReportAndTerminate);
    Throw(what);
}
