#include "app/StopSignals.h"

#include <csignal>

namespace bc {
namespace {

// Written by the handler, read by the frame loop: only a lock-free atomic type may be shared
// with a signal handler.
volatile std::sig_atomic_t received = 0;

extern "C" void OnStopSignal(int signal) { received = signal; }

}  // namespace

struct StopSignals::Saved {
    struct sigaction term{};
    struct sigaction interrupt{};
};

StopSignals::StopSignals() : _saved(std::make_unique<Saved>())
{
    received = 0;
    struct sigaction action{};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // Back to the default after the first: a second Ctrl+C stops a game that hangs.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGTERM, &action, &_saved->term);
    sigaction(SIGINT, &action, &_saved->interrupt);
}

StopSignals::~StopSignals()
{
    sigaction(SIGTERM, &_saved->term, nullptr);
    sigaction(SIGINT, &_saved->interrupt, nullptr);
}

int StopSignals::Received() { return received; }

}  // namespace bc
