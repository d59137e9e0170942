#pragma once

namespace Norvane::Core {

/// The whole of a program that runs one check suite. Gives the exit code.
int RunCheckProgram(int argc, char** argv, const char* name, const char* subject, bool (*runSuite)());

}  // namespace Norvane::Core
