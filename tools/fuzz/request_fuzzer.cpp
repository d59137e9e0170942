// Whatever a signed request asks, the local server answers it with a result, and never with an internal error.
// An input is a command, a new line, and the parameters; "SESSION" stands for a valid session.
#include "fuzz/fuzz_game.h"
#include "platform/io/http.h"
#include "server_client/security/call_security.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Norvane;
    Fuzz::FuzzGame& game = Fuzz::FuzzGame::Get();
    const auto& settings = game.App<Core::CoreServerSettings>();
    const std::string_view input = Fuzz::AsText(data, size);
    const std::string_view command = input.substr(0, input.find('\n'));
    std::string parameters(input.substr(command.size()));
    constexpr std::string_view kPlaceholder = "SESSION";
    if (const std::size_t at = parameters.find(kPlaceholder); at != std::string::npos) {
        parameters.replace(at, kPlaceholder.size(), settings.Session());
    }

    HttpClient& http = GetModule<HttpClient>();
    const HttpForm form{{"data", parameters}, {"data2", game.App<Core::ISecuritySigner>().Sign(parameters)}};
    const HttpRequest call = http.PostForm(settings.ServerURL() + UrlEncode(command), form);
    const HttpRequest download = http.Get(settings.S3URL() + UrlEncode(command));
    while (!call.IsDone() || !download.IsDone()) Runtime::Current().Frame();
    if (call.Response().status >= 500 || download.Response().status >= 500) std::abort();
    return 0;
}
