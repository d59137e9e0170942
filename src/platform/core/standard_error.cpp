#include "platform/core/standard_error.h"

#include <unistd.h>

#include <utility>

#include "platform/core/log.h"

namespace Norvane::Engine {

StandardErrorToLog::StandardErrorToLog(std::string_view source) : _source(source), _file(std::tmpfile()) {
    std::fflush(stderr);
    if (_file) _saved = dup(STDERR_FILENO);
    if (_saved >= 0 && dup2(fileno(_file), STDERR_FILENO) < 0) close(std::exchange(_saved, -1));
}

StandardErrorToLog::~StandardErrorToLog() {
    std::fflush(stderr);
    if (_saved >= 0) {
        const bool restored = dup2(_saved, STDERR_FILENO) >= 0;
        close(_saved);
        if (!restored) Log::Warning(fmt::format("{}: the terminal's standard error could not be given back", _source));
        char line[512];
        // What was caught is lost when the file cannot be read from its start, as it would be without the file.
        const bool atStart = std::fseek(_file, 0, SEEK_SET) == 0;
        while (atStart && std::fgets(line, sizeof line, _file)) {
            std::string_view text(line);
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
            if (!text.empty()) Log::Info(fmt::format("{}: {}", _source, text));
        }
    }
    if (_file) std::fclose(_file);
}

}  // namespace Norvane::Engine
