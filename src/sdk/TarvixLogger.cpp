/*
 * Filters SDK log lines by priority against the current settings and routes those that pass to the
 * engine log by type.
 */
#include "sdk/TarvixLogger.h"

#include "engine/core/Log.h"
#include "sdk/TarvixSettings.h"

namespace bc {

bool TarvixLogger::Writes(TarvixLogLevel priority)
{
    // At level Debug (1), priorities 0 and 1 pass and Verbose (2) does not.
    return static_cast<int>(TarvixSettings::Current().general.m_tarvixEventsLogLevel) >= static_cast<int>(priority);
}

void TarvixLogger::LogMessage(std::string_view message, TarvixLogLevel priority, T_LogType logType)
{
    if (!Writes(priority)) return;
    switch (logType) {
    // The message is an argument, not the format, so braces in it are not parsed.
    case T_LogType::Message: Log::Info("{}", message); break;
    case T_LogType::Warning: Log::Warn("{}", message); break;
    case T_LogType::Error: Log::Error("{}", message); break;
    }
}

}  // namespace bc
