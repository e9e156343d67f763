#include "failure_report.h"

#include "basic_exception.h"
#include "log.h"

void LogCaughtFailure(StartupStep step)
{
    try {
        throw;
    } catch (const BasicException& failure) {
        LogMessage(failure.Message());
    } catch (...) {
        LogFormatted("Something went horribly wrong.  Stopped at step '%d'.\n", step);
    }
}
