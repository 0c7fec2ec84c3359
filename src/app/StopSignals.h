#pragma once
// SIGTERM and SIGINT (a logout, `kill`, Ctrl+C) end the game the way closing its window does:
// the handler only sets a flag, the frame loop reads it, and the game quits through its normal
// path, which saves the progress. A second signal of the same kind ends the process at once,
// for a game that no longer reaches the end of its frame.
#include <memory>

namespace bc {

class StopSignals {
public:
    // Installs the handlers for the scope and puts the previous ones back after it.
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal received since the scope began, or 0.
    static int Received();

private:
    struct Saved;
    std::unique_ptr<Saved> _saved;  // the handlers that were in place before
};

}  // namespace bc
