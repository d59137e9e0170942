/*
 * Hands the building suite's entry point to `RunCheckProgram`, whose result becomes the exit code.
 */
#include "main/check_program.h"
#include "rules/selfcheck/buildings_suite.h"

int main(int argc, char** argv) {
    using namespace Norvane::Core;
    return RunCheckProgram(argc, argv, "buildings-check", "the building rules", &BuildingsCheck::DoTests::main);
}
