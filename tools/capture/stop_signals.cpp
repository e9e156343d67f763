#include "stop_signals.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void OnStopSignal(int)
{
    stopRequested = 1;
}

void Catch(int signal)
{
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    // Interrupted writes and waits go on; the handler is used once.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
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
