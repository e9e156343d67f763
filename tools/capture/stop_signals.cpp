#include "stop_signals.h"

#include "child_process.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t stopRequested = 0;

// The first signal asks for a stop; the second ends the process at once,
// with the children it started.
void OnStopSignal(int signal)
{
    if (!stopRequested) {
        stopRequested = 1;
        return;
    }
    EndEveryChild();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void Catch(int signal)
{
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    // Interrupted writes and waits go on.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

}  // namespace

void CatchStopSignals()
{
    Catch(SIGINT);
    Catch(SIGTERM);
}

bool StopRequested()
{
    return stopRequested != 0;
}
