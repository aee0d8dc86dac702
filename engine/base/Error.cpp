#include "engine/base/Error.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <mutex>
#include <typeinfo>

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

// The stacks of this thread's last few throws, newest last, keyed by the thrown object and its
// type (an object's address is reused once it has been handled).
struct ThrowSite {
    const void* object = nullptr;
    const std::type_info* type = nullptr;
    int depth = 0;
    void* frames[48];
};
constexpr unsigned kThrowSites = 4;
thread_local ThrowSite throwSites[kThrowSites];
thread_local unsigned nextThrowSite = 0;
thread_local bool recordingThrow = false;

std::string formatFrames(void* const* frames, int n, int skip) {
    char** symbols = backtrace_symbols(frames, n);
    std::string out;
    for (int i = skip; i < n; ++i) {
        out += "  ";
        out += symbols ? demangleFrame(symbols[i]) : std::string("?");
        out += '\n';
    }
    std::free(symbols);
    return out;
}

const ThrowSite* findThrowSite(const std::exception& e) {
    for (unsigned k = 1; k <= kThrowSites; ++k) {
        const ThrowSite& s = throwSites[(nextThrowSite - k) % kThrowSites];
        if (s.object == &e && s.type && *s.type == typeid(e)) return &s;
    }
    return nullptr;
}

}  // namespace

void setErrorHandler(ErrorHandler handler) {
    std::lock_guard lock(handlerMutex());
    currentHandler() = std::move(handler);
}

std::string currentStackTrace(int skipFrames) {
    void* frames[64];
    int n = backtrace(frames, 64);
    return formatFrames(frames, n, skipFrames);
}

std::string reportError(const std::string& text, const std::exception* raised) {
    ErrorHandler handler;
    {
        std::lock_guard lock(handlerMutex());
        handler = currentHandler();
    }
    const ThrowSite* site = raised ? findThrowSite(*raised) : nullptr;
    // Frame 0 of a throw site is the hook itself.
    std::string trace = site ? formatFrames(site->frames, site->depth, 1) : currentStackTrace(2);
    if (handler) return handler(text, trace);
    logf("error: %s", text.c_str());
    logLine(trace);
    return text;
}

}  // namespace engine

// The throw hook: the link turns every call of __cxa_throw in code linked with the engine into a
// call of this, which records the stack and throws on through the real one.
extern "C" {
[[noreturn]] void __real___cxa_throw(void* object, std::type_info* type, void (*destroy)(void*));

[[noreturn]] void __wrap___cxa_throw(void* object, std::type_info* type, void (*destroy)(void*)) {
    using namespace engine;
    if (!recordingThrow) {  // a throw while recording (out of memory) goes on unrecorded
        recordingThrow = true;
        ThrowSite& s = throwSites[nextThrowSite++ % kThrowSites];
        s.object = object;
        s.type = type;
        s.depth = backtrace(s.frames, static_cast<int>(std::size(s.frames)));
        recordingThrow = false;
    }
    __real___cxa_throw(object, type, destroy);
}
}
