#pragma once
// Handle to a running timed sequence. Copies refer to the same sequence; it reads as not
// running once the sequence has finished, was stopped or ended with its owner.
#include "engine/core/Object.h"

namespace bc {

class SequenceHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(ObjectId entry) : _entry(entry) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    // Stopping from inside the sequence itself takes effect when it next suspends.
    void Stop();
    ObjectId Id() const { return _entry; }

private:
    ObjectId _entry;
};

}  // namespace bc
