#pragma once
// Console log of the platform layer. Every line goes to one sink: stderr by
// default, or whatever a test or the entry installs.

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using LogSink = std::function<void(std::string_view line)>;

void logLine(std::string_view line);                                // one line, no trailing newline needed
void logf(const char* format, ...) __attribute__((format(printf, 1, 2)));  // printf-style line
std::string formatf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void setLogSink(LogSink sink);  // empty sink restores stderr

// Collects every log line while it lives (tests). Lines still reach the previous sink.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    std::string text() const;  // all lines joined by '\n'
    bool contains(std::string_view needle) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    LogSink previous_;
};

}  // namespace engine
