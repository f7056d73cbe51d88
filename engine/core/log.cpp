/*
 * Formats printf-style messages, prints them to stderr up to a chosen level and hands the records
 * to registered sinks. The public logging functions turn their arguments into text with FormatV,
 * and Emit then builds the record, prints it and calls the sinks in order of registration. Sinks
 * and settings live in one shared state without a lock, so logging and changing the settings must
 * not overlap between threads.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {
namespace {

struct LogState
{
    // Not owned: a sink must be removed before it is destroyed.
    std::vector<LogSink*> sinks;
    LogLevel stderrLevel = LogLevel::Info;
    bool stderrEnabled = true;
};

LogState& State()
{
    // Built on first use, so logging also works from the constructors of other static objects.
    static LogState state;
    return state;
}

std::string FormatV(const char* format, va_list args)
{
    va_list copy;
    // Measuring uses up an argument list, so it is done on a copy and the original is kept for the
    // real write.
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A negative length means the format failed; the record is then sent with an empty message.
    if (length <= 0)
    {
        return {};
    }
    std::string text(static_cast<size_t>(length), '\0');
    // The extra byte is for the terminator, which lands on the one the string already has: "abc"
    // has size 3 and needs 4.
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

void Emit(LogLevel level, std::string_view subsystem, std::string_view context, std::string message)
{
    LogRecord record{level, std::string(subsystem), std::string(context), std::move(message)};
    LogState& state = State();
    // A lower value is more severe. With the limit at Warning (1), Error (0) is printed and Info
    // (2) is not.
    if (state.stderrEnabled && static_cast<int>(level) <= static_cast<int>(state.stderrLevel))
    {
        if (record.context.empty())
        {
            std::fprintf(stderr, "[%-5s] %s %s\n", LogLevelName(level), record.subsystem.c_str(),
                         record.message.c_str());
        }
        else
        {
            std::fprintf(stderr, "[%-5s] %s %s: %s\n", LogLevelName(level), record.subsystem.c_str(),
                         record.context.c_str(), record.message.c_str());
        }
    }
    // Copy the list: a sink may unregister itself while it is told.
    const std::vector<LogSink*> sinks = state.sinks;
    for (LogSink* sink : sinks)
    {
        sink->Write(record);
    }
}

} // namespace

const char* LogLevelName(LogLevel level)
{
    switch (level)
    {
    case LogLevel::Error:
        return "error";
    case LogLevel::Warning:
        return "warn";
    case LogLevel::Info:
        return "info";
    }
    return "?";
}

void AddLogSink(LogSink* sink)
{
    // No check for duplicates: a sink added twice is told twice, and one RemoveLogSink removes
    // both entries.
    State().sinks.push_back(sink);
}

void RemoveLogSink(LogSink* sink)
{
    auto& sinks = State().sinks;
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void SetStderrLogLevel(LogLevel mostVerbose)
{
    State().stderrLevel = mostVerbose;
}

void SetStderrLogEnabled(bool enabled)
{
    State().stderrEnabled = enabled;
}

void LogMessage(LogLevel level, std::string_view subsystem, std::string_view context, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string message = FormatV(format, args);
    va_end(args);
    Emit(level, subsystem, context, std::move(message));
}

// A macro because va_start must stand in the variadic function itself. It relies on parameters
// named subsystem, context and format.
#define GRIBO_LOG_AT(level)                                                                                  \
    va_list args;                                                                                            \
    va_start(args, format);                                                                                  \
    std::string message = FormatV(format, args);                                                             \
    va_end(args);                                                                                            \
    Emit(level, subsystem, context, std::move(message))

void LogError(std::string_view subsystem, std::string_view context, const char* format, ...)
{
    GRIBO_LOG_AT(LogLevel::Error);
}

void LogWarning(std::string_view subsystem, std::string_view context, const char* format, ...)
{
    GRIBO_LOG_AT(LogLevel::Warning);
}

void LogInfo(std::string_view subsystem, std::string_view context, const char* format, ...)
{
    GRIBO_LOG_AT(LogLevel::Info);
}

#undef GRIBO_LOG_AT

} // namespace engine
