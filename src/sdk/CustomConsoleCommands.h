#pragma once
// The SDK's commands of the debug console: the saved user record and statistics, from memory
// and from their files, and the ad mediation SDK's debugger.
namespace bc {

class DebugConsole;

class CustomConsoleCommands {
public:
    static void OpenMediationDebugger();
    static void LogUserId();
    static void LogUserIdFomFile();
    static void LogCurrentStatsFromClass();
    static void LogCurrentStatsFromFile();

    static void Register(DebugConsole& console);
};

}  // namespace bc
