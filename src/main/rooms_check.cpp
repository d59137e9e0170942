/*
 * Runs the room production suite through `RunCheckProgram` and returns its exit code.
 */
#include "main/check_program.h"
#include "rules/selfcheck/rooms_suite.h"

int main(int argc, char** argv) {
    using namespace Norvane::Core;
    return RunCheckProgram(argc, argv, "rooms-check", "room production", &RoomsCheck::DoTests::main);
}
