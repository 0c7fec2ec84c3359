#pragma once
// The application's own state as the platform reports it: whether it is in the background
// (minimised on a desktop, sent away on a phone). Listeners hear every change once.
#include "engine/core/Event.h"

namespace bc {

class Application {
public:
    static bool isPaused() { return Paused(); }
    // Raised with true when the app goes to the background, false when it comes back.
    static Event<bool>& PauseChanged()
    {
        static Event<bool> event;
        return event;
    }
    // Platform side; a repeat of the current state is no change and raises nothing.
    static void SetPaused(bool paused)
    {
        if (Paused() == paused) return;
        Paused() = paused;
        PauseChanged().Raise("application pause", paused);
    }

private:
    static bool& Paused()
    {
        static bool paused = false;
        return paused;
    }
};

}  // namespace bc
