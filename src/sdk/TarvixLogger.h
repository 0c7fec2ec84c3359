#pragma once
// The SDK's leveled log. A line is written to the engine log only when the settings' level is
// at least the line's priority: Suppress-priority lines are always written, Verbose ones only at
// level Verbose. Messages go to the normal log, warnings and errors to theirs.
#include <string_view>

#include "sdk/TarvixLogLevel.h"

namespace bc {

class TarvixLogger {
public:
    static void LogMessage(std::string_view message, TarvixLogLevel priority,
                           T_LogType logType = T_LogType::Message);
    static bool Writes(TarvixLogLevel priority);
};

}  // namespace bc
