/*
 * Turns one check suite into a command-line program: a suite that returns true gives 0, one that
 * returns false or throws gives 1.
 */
#include "main/check_program.h"

#include <CLI/CLI.hpp>
#include <iostream>

namespace Norvane::Core {

int RunCheckProgram(int argc, char** argv, const char* name, const char* subject, bool (*runSuite)()) {
    CLI::App app(std::string("Checks ") + subject + " on the fixtures under the working directory.", name);
    app.footer("Start it in content/selfcheck/.");
    try {
        app.parse(argc, argv);
        return runSuite() ? 0 : 1;
    } catch (const CLI::Success& request) {
        // Has to come before the general handler, which would catch it too and turn `--help` into
        // a failure.
        return app.exit(request);
    } catch (const std::exception& error) {
        std::cerr << name << ": " << error.what() << '\n';
        return 1;
    }
}

}  // namespace Norvane::Core
