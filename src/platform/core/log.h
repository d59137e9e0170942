#pragma once

#include <fmt/core.h>

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/core/signal.h"

namespace Norvane::Engine {

enum class LogLevel { Info, Warning, Error };

/// Where the runtime's log lines go.
class Logger {
public:
    /// Raised for every line, on the main thread.
    Signal<LogLevel, std::string_view> written;

    void Write(LogLevel level, std::string_view line);
    /// Also prints the lines of this level and above to standard error.
    void EchoToConsole(LogLevel lowest);
    /// Also keeps every line in a file of bounded size.
    void KeepInFile(const std::filesystem::path& file);
    int ErrorCount() const { return _errorCount; }

private:
    int _errorCount = 0;
};

/// Writes to the current runtime's logger; without a runtime, or on another thread, to standard error.
namespace Log {

void Info(std::string_view line);
void Warning(std::string_view line);
void Error(std::string_view line);
/// Inside a `catch`: logs the exception being handled as an error, after `context` when one is given.
void CurrentException(std::string_view context = {});

template <class First, class... Rest>
void Info(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
    Info(fmt::vformat(format, fmt::make_format_args(first, rest...)));
}
template <class First, class... Rest>
void Warning(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
    Warning(fmt::vformat(format, fmt::make_format_args(first, rest...)));
}
template <class First, class... Rest>
void Error(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
    Error(fmt::vformat(format, fmt::make_format_args(first, rest...)));
}

}  // namespace Log

/// Runs a callback on behalf of the frame loop: what it throws is logged, so that the next callback still runs.
template <class Callback>
void CallAndLog(Callback&& callback) {
    try {
        callback();
    } catch (...) {
        Log::CurrentException();
    }
}

}  // namespace Norvane::Engine
