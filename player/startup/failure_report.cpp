/*
 * Rethrows the exception being handled to find its type; with none being handled, the bare throw
 * would end the process through std::terminate.
 */
#include "failure_report.h"

#include "basic_exception.h"
#include "log.h"

#include <string>

std::string CaughtFailureMessage(StartupStep step)
{
    try {
        throw;
    } catch (const BasicException& failure) {
        return failure.Message();
    } catch (...) {
        return "Something went horribly wrong.  Stopped at step '" + std::to_string(step) +
               "'.\n";
    }
}

void LogCaughtFailure(StartupStep step)
{
    LogMessage(CaughtFailureMessage(step).c_str());
}
