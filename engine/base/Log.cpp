/*
 * Formats log lines and passes them to the one current sink, or to stderr when it is empty. logf
 * goes through vformat to logLine, which copies the sink under the mutex and calls it after
 * unlocking. LogCapture puts itself in front of the earlier sink and guards its collected lines
 * with a mutex of its own.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>

namespace engine {
namespace {

std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}

LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

std::string vformat(const char* format, va_list args) {
    // Most lines fit a small buffer: formatted once; a longer one is formatted again at its size.
    char small[256];
    va_list copy;
    // The first vsnprintf uses up the copy, leaving args intact for a second pass.
    va_copy(copy, args);
    int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n <= 0) return {};
    // Strictly less, as the terminator needs a byte too: 255 characters fit, 256 take the second
    // pass.
    if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
    std::string out(static_cast<size_t>(n), '\0');
    std::vsnprintf(out.data(), out.size() + 1, format, args);
    return out;
}

}  // namespace

void logLine(std::string_view line) {
    LogSink sink;
    {
        // Held only for the copy: a sink that logs or replaces the sink would otherwise lock this
        // mutex again on the same thread.
        std::lock_guard lock(sinkMutex());
        sink = currentSink();
    }
    if (sink) {
        sink(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

void logf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = vformat(format, args);
    va_end(args);
    logLine(line);
}

std::string formatf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string out = vformat(format, args);
    va_end(args);
    return out;
}

void setLogSink(LogSink sink) {
    std::lock_guard lock(sinkMutex());
    currentSink() = std::move(sink);
}

LogCapture::LogCapture() {
    {
        std::lock_guard lock(sinkMutex());
        previous_ = currentSink();
    }
    setLogSink([this](std::string_view line) {
        {
            std::lock_guard lock(mutex_);
            lines_.emplace_back(line);
        }
        if (previous_) previous_(line);
    });
}

LogCapture::~LogCapture() {
    // Puts back the sink found at construction, so nested captures must end in reverse order.
    setLogSink(previous_);
}

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::string LogCapture::text() const {
    std::lock_guard lock(mutex_);
    std::string out;
    for (const auto& l : lines_) {
        if (!out.empty()) out += '\n';
        out += l;
    }
    return out;
}

bool LogCapture::contains(std::string_view needle) const {
    return text().find(needle) != std::string::npos;
}

void LogCapture::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
