#include "engine/base/Error.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <mutex>

#include "engine/base/Log.h"

namespace engine {
namespace {

std::mutex& handlerMutex() {
    static std::mutex m;
    return m;
}

ErrorHandler& currentHandler() {
    static ErrorHandler handler;
    return handler;
}

// "module(mangled+0x1f) [0xaddr]" -> "demangled+0x1f"
std::string demangleFrame(const char* raw) {
    std::string line(raw);
    auto open = line.find('(');
    auto plus = line.find('+', open == std::string::npos ? 0 : open);
    if (open == std::string::npos || plus == std::string::npos || plus <= open + 1) return line;
    std::string mangled = line.substr(open + 1, plus - open - 1);
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
    if (status != 0 || !demangled) return line;
    std::string out = line.substr(0, open + 1) + demangled + line.substr(plus);
    std::free(demangled);
    return out;
}

}  // namespace

void setErrorHandler(ErrorHandler handler) {
    std::lock_guard lock(handlerMutex());
    currentHandler() = std::move(handler);
}

std::string currentStackTrace(int skipFrames) {
    void* frames[64];
    int n = backtrace(frames, 64);
    char** symbols = backtrace_symbols(frames, n);
    std::string out;
    for (int i = skipFrames; i < n; ++i) {
        out += "  ";
        out += symbols ? demangleFrame(symbols[i]) : std::string("?");
        out += '\n';
    }
    std::free(symbols);
    return out;
}

std::string reportError(const std::string& text) {
    ErrorHandler handler;
    {
        std::lock_guard lock(handlerMutex());
        handler = currentHandler();
    }
    std::string trace = currentStackTrace(2);
    if (handler) return handler(text, trace);
    logf("error: %s", text.c_str());
    logLine(trace);
    return text;
}

}  // namespace engine
