#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace Norvane::Engine {

/// Takes what libraries print to standard error while it lives, and logs it line by line after `source`: a missing
/// sound card or display is no news for the terminal. It swaps the process's standard error, so it is made only where
/// no other thread writes there: on the main thread, before the game starts its threads.
class StandardErrorToLog {
public:
    explicit StandardErrorToLog(std::string_view source);
    StandardErrorToLog(const StandardErrorToLog&) = delete;
    StandardErrorToLog& operator=(const StandardErrorToLog&) = delete;
    ~StandardErrorToLog();

private:
    std::string _source;
    std::FILE* _file;
    int _saved = -1;
};

}  // namespace Norvane::Engine
