#pragma once
// The error boundary: every call from the engine into user code (timer, action,
// touch, event, network answer) runs through guard(). An exception that escapes
// is handed to the one installed handler; the callback stops, the frame goes on.
//
// Traces: every throw from code linked with the engine passes a hook (the link
// wraps __cxa_throw, see CMakeLists.txt) that records the stack of the throw,
// so the handler sees where the error was raised, not the boundary that caught
// it. An exception the hook never saw (thrown inside a shared library, or not
// an std::exception) gets the trace taken at the boundary.

#include <exception>
#include <functional>
#include <string>

namespace engine {

// Receives the error's text and the stack trace taken where it was raised (see
// above); returns the text (the entry's handler logs it in its own format).
using ErrorHandler = std::function<std::string(const std::string& text, const std::string& trace)>;

void setErrorHandler(ErrorHandler handler);  // empty handler restores the default (log text and trace)
// Reports to the handler. `raised`, the exception being handled, finds the trace of its throw.
std::string reportError(const std::string& text, const std::exception* raised = nullptr);
std::string currentStackTrace(int skipFrames = 1);

// Runs f; returns false when it threw (the error has been reported).
template <class F>
bool guard(F&& f) noexcept {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        reportError(e.what(), &e);
    } catch (...) {
        reportError("unknown exception");
    }
    return false;
}

}  // namespace engine
