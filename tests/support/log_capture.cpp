/*
 * Registers the object as a log sink while it lives and stores a copy of each record it receives,
 * in arrival order, for the query methods to scan linearly.
 */
#include "tests/support/log_capture.h"

namespace testing_support {

LogCapture::LogCapture()
{
    engine::AddLogSink(this);
    engine::SetStderrLogEnabled(false);
}

LogCapture::~LogCapture()
{
    engine::RemoveLogSink(this);
    // Sets stderr logging on outright; the state before construction is not saved.
    engine::SetStderrLogEnabled(true);
}

void LogCapture::Write(const engine::LogRecord& record)
{
    _records.push_back(record);
}

bool LogCapture::Contains(std::string_view subsystem, std::string_view text) const
{
    for (const auto& record : _records)
    {
        // The subsystem must match in full, but the text may be a substring of either field, so an
        // empty text matches any record of that subsystem.
        if (record.subsystem == subsystem && (record.message.find(text) != std::string::npos ||
                                              record.context.find(text) != std::string::npos))
        {
            return true;
        }
    }
    return false;
}

int LogCapture::CountExact(std::string_view message) const
{
    int count = 0;
    for (const auto& record : _records)
    {
        // Whole-message comparison: "load" does not count a record saying "loaded".
        count += record.message == message ? 1 : 0;
    }
    return count;
}

int LogCapture::CountAtLevel(engine::LogLevel level) const
{
    int count = 0;
    for (const auto& record : _records)
    {
        count += record.level == level ? 1 : 0;
    }
    return count;
}

std::string LogCapture::Dump() const
{
    std::string text;
    for (const auto& record : _records)
    {
        text += std::string("[") + engine::LogLevelName(record.level) + "] " + record.subsystem + " " +
                record.context + ": " + record.message + "\n";
    }
    return text;
}

} // namespace testing_support
