// Collects log records for the duration of a test and keeps stderr quiet meanwhile.
#pragma once

#include "engine/core/log.h"

#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

class LogCapture : public engine::LogSink
{
public:
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(const engine::LogRecord& record) override;

    const std::vector<engine::LogRecord>& Records() const { return _records; }
    /// True when a record of that subsystem contains the text (in its message or context).
    bool Contains(std::string_view subsystem, std::string_view text) const;
    /// Number of records whose message equals the text exactly.
    int CountExact(std::string_view message) const;
    int CountAtLevel(engine::LogLevel level) const;
    void Clear() { _records.clear(); }
    /// All records, one per line, for failure messages.
    std::string Dump() const;

private:
    std::vector<engine::LogRecord> _records;
};

} // namespace testing_support

/// Fails the current test unless a record of the subsystem contains the text.
#define EXPECT_LOG(capture, subsystem, text)                                                                 \
    EXPECT_TRUE((capture).Contains((subsystem), (text))) << "no log line with \"" << (text) << "\"; got:\n"  \
                                                         << (capture).Dump()
