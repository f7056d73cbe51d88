// Logging at error, warning and information level, with a subsystem tag and a context
// (usually the name of the scene object or the file concerned).
// Lines go to stderr as "[warn ] progress PlayerData.dat: message"; tests and tools add sinks to
// read them back. Messages are printf-style (no <format> in g++ 12).
#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class LogLevel
{
    Error,
    Warning,
    Info,
};

struct LogRecord
{
    LogLevel level = LogLevel::Info;
    std::string subsystem;
    std::string context;
    std::string message;
};

/// Receives every record while registered; called on the main thread.
class LogSink
{
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogRecord& record) = 0;
};

void AddLogSink(LogSink* sink);
void RemoveLogSink(LogSink* sink);

/// Records above this level are not printed to stderr (sinks still receive them).
void SetStderrLogLevel(LogLevel mostVerbose);
/// Turns printing to stderr off entirely (tests that expect errors keep their output clean).
void SetStderrLogEnabled(bool enabled);

void LogMessage(LogLevel level, std::string_view subsystem, std::string_view context, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
void LogError(std::string_view subsystem, std::string_view context, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void LogWarning(std::string_view subsystem, std::string_view context, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void LogInfo(std::string_view subsystem, std::string_view context, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

const char* LogLevelName(LogLevel level);

} // namespace engine
