// Whatever a server answers, reading it into a login call and its models ends cleanly.
#include "fuzz/fuzz_game.h"
#include "kernel/json/json_system.h"
#include "server_client/login/login_calls.h"
#include "server_client/security/call_security.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Norvane;
    Fuzz::FuzzGame& game = Fuzz::FuzzGame::Get();
    const std::string_view reply = Fuzz::AsText(data, size);
    Core::SafeReplyText(reply);
    try {
        game.App<Core::IJsonSystem>().PopulateObject(reply,
                                                     *game.App<Core::CallFactory>().Create<Core::CallUserLogin>());
    } catch (const std::exception&) {
        // The web-call engine turns any of these into a failed call.
    }
    return 0;
}
