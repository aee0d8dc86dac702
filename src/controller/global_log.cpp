/*
 * Formats a printf-style message of any length and hands it to the engine log as one line.
 */
#include "controller/global_log.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/base/Log.h"

void cclog(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    // Measuring consumes the argument list it reads, so the second, writing pass needs one of its
    // own.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (n > 0) {
        line.resize(static_cast<size_t>(n));
        std::vsnprintf(line.data(), line.size() + 1, format, args);
    }
    va_end(args);
    engine::logLine(line);
}
