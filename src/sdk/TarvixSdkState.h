#pragma once
// Everything the SDK keeps for the process (launcher, records, queue, timers, partners, the
// console's commands), back to a fresh process. A game started again in the same process (the
// tests do) must not inherit the previous game's user record or queued reports.
namespace bc {

class TarvixSdkState {
public:
    static void Reset();
};

}  // namespace bc
