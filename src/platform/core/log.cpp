/*
 * Passes log lines to the current runtime's logger, or prints them to standard error when there is
 * no runtime. On the way a line meets the runtime's switch, then the error count, then the lowest
 * level of each attached output. A line stopped by the switch is dropped, so it is not counted as
 * an error either.
 */
#include "platform/core/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include "platform/core/log_switch.h"
#include "platform/scene/runtime.h"

namespace Norvane::Engine {
namespace {

constexpr std::size_t kLargestLogFile = 2 << 20;

// The callback shares ownership of the spdlog logger, which nothing else here keeps alive.
void Forward(Logger& from, spdlog::sink_ptr sink, const char* pattern, LogLevel lowest) {
    auto to = std::make_shared<spdlog::logger>("kestro", std::move(sink));
    to->set_pattern(pattern);
    // Info is the lowest level forwarded, so every line is flushed at once.
    to->flush_on(spdlog::level::info);
    from.written.Add([to, lowest](LogLevel level, std::string_view line) {
        // Indexed by `LogLevel`, so both orders must match: Warning is 1 and picks `warn`.
        constexpr spdlog::level::level_enum kLevels[] = {spdlog::level::info, spdlog::level::warn, spdlog::level::err};
        if (level >= lowest) to->log(kLevels[static_cast<int>(level)], line);
    });
}

void WriteLine(LogLevel level, std::string_view line) {
    if (Runtime* runtime = Runtime::TryCurrent()) {
        if (runtime->Module<LogSwitch>().on) runtime->GetLogger().Write(level, line);
    } else {
        fmt::print(stderr, "{}\n", line);
    }
}

}  // namespace

void Logger::Write(LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) ++_errorCount;
    written(level, line);
}

void Logger::EchoToConsole(LogLevel lowest) {
    Forward(*this, std::make_shared<spdlog::sinks::stderr_sink_st>(), "[%l] %v", lowest);
}

void Logger::KeepInFile(const std::filesystem::path& file) {
    // One older file is kept beside the current one, about 4 MiB together.
    Forward(*this, std::make_shared<spdlog::sinks::rotating_file_sink_st>(file.string(), kLargestLogFile, 1),
            "%Y-%m-%d %H:%M:%S.%e [%l] %v", LogLevel::Info);
}

void Log::Info(std::string_view line) {
    WriteLine(LogLevel::Info, line);
}

void Log::Warning(std::string_view line) {
    WriteLine(LogLevel::Warning, line);
}

void Log::Error(std::string_view line) {
    WriteLine(LogLevel::Error, line);
}

void Log::CurrentException(std::string_view context) {
    const std::string prefix = context.empty() ? "" : fmt::format("{}: ", context);
    try {
        // Rethrows to learn the type; with no exception being handled this would end the program.
        throw;
    } catch (const std::exception& error) {
        Error("{}{}: {}", prefix, ShortTypeName(typeid(error)), error.what());
    } catch (...) {
        Error("{}unknown exception", prefix);
    }
}

}  // namespace Norvane::Engine
