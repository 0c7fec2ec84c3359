/*
 * Turns each SDK call into one record of the partner's log, with the status written as its name.
 * Initialize also sets the flag that initialized() reports; the progression events do not consult
 * it, so they are recorded whether or not it was called.
 */
#include "partners/AnalyticsSdk.h"

namespace bc {

const char* ProgressionStatusName(ProgressionStatus status)
{
    switch (status) {
    case ProgressionStatus::Start: return "Start";
    case ProgressionStatus::Complete: return "Complete";
    case ProgressionStatus::Fail: return "Fail";
    }
    // Reached only by a value cast from outside the three enumerators.
    return "Undefined";
}

void AnalyticsSdk::Initialize()
{
    _initialized = true;
    _log.Record("Initialize");
}

void AnalyticsSdk::NewProgressionEvent(ProgressionStatus status, const std::string& progression01)
{
    _log.Record("NewProgressionEvent", {{"status", ProgressionStatusName(status)}, {"progression01", progression01}});
}

void AnalyticsSdk::NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                       const std::string& progression02)
{
    _log.Record("NewProgressionEvent", {{"status", ProgressionStatusName(status)},
                                        {"progression01", progression01},
                                        {"progression02", progression02}});
}

}  // namespace bc
