#pragma once

#include <CLI/CLI.hpp>
#include "main/application.h"
#include "platform/render/window.h"

namespace Norvane {

/// Adds the flags that the game and its scripted player share.
void AddGameFlags(CLI::App& commandLine, ApplicationOptions& options);

/// Parses the command line and runs the program. Whatever goes wrong becomes one line and a failing exit code.
int RunProgram(CLI::App& commandLine, int argc, char** argv, const std::function<int()>& program);

WindowOptions GameWindow(bool visible);

/// From now on SIGINT, SIGTERM and SIGHUP only ask the program to quit.
void CatchQuitSignals();
bool WasQuitSignalled();

}  // namespace Norvane
