// Whatever a template file holds, it loads or is refused with a `ContentError`.
#include "fuzz/fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Norvane;
    Fuzz::FuzzGame::Get();
    GetContent().Put("templates/fuzzed.jsonc", std::string(Fuzz::AsText(data, size)));
    try {
        Destroy(GetContent().FindTemplate("fuzzed"));
    } catch (const ContentError&) {
    }
    Runtime::Current().Frame();
    return 0;
}
