#pragma once
// The money of the last run, handed from the run to the win screen across a scene load. Lives
// in memory only: every process starts at 0. Plain ints, so nothing tears them down at exit
// while scenes may still be running.
namespace bc {

class VarSaver {
public:
    VarSaver() = delete;

    static int MoneyCollected;  // collected during the last run
    static int MoneyTotal;      // the balance at the end of the last run
};

}  // namespace bc
