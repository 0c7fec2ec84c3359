#pragma once
namespace bc {

// How much of the SDK's own log reaches the engine log (TarvixLogger).
enum class TarvixLogLevel { Suppress = 0, Debug = 1, Verbose = 2 };
enum class T_LogType { Message = 0, Warning = 1, Error = 2 };

}  // namespace bc
