#include <csignal>
#include <cstdio>

#include "kernel/settings/secrets.h"
#include "platform/io/crypto.h"
#include "platform/io/http.h"
#include "platform/text/strings.h"
#include "support/engine_test.h"

namespace Norvane::Testing {
namespace {

/// A run of the program, with both of its outputs on one pipe.
class ServerProcess {
public:
    explicit ServerProcess(const std::string& flags) {
        const auto program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("kestro-server");
        _output = popen(fmt::format("echo $$; exec '{}' {} 2>&1", program.string(), flags).c_str(), "r");
        _id = std::stoi(ReadLine());
    }
    ~ServerProcess() {
        if (_output) Terminate();
    }

    /// Empty once the program has ended.
    std::string ReadLine() {
        char line[512];
        return std::fgets(line, sizeof line, _output) ? std::string(Trim(line)) : "";
    }
    /// Gives the wait status.
    int Terminate() {
        kill(_id, SIGTERM);
        return pclose(std::exchange(_output, nullptr));
    }

private:
    std::FILE* _output;
    pid_t _id;
};

using KestroServerTest = EngineTest;

TEST_F(KestroServerTest, ServesWithTheFoldersSecretsUntilItIsToldToQuit) {
    const std::string flags = fmt::format("--data-dir '{}'", dataFolder.Path().string());
    ServerProcess server(flags);
    const std::string greeting = server.ReadLine();
    ASSERT_THAT(greeting, testing::MatchesRegex("listening on http://127.0.0.1:[0-9]+/"));

    const HttpRequest request = GetModule<HttpClient>().PostForm(
        Split(greeting, ' ').back() + "index.php/User/Register",
        {{"data", "{}"}, {"data2", ToHex(Md5("{}" + Core::GetSecrets().SigningSecret()))}});
    ASSERT_TRUE(RunUntil([&] { return request.IsDone(); }));
    EXPECT_EQ(Json::Parse(request.Response().body)["result"].AsInteger(), 1);

    for (const std::string& refusedFlags : {flags, flags + " --port 70000", std::string("--data-dir /proc/nowhere")}) {
        ServerProcess refused(refusedFlags);
        ASSERT_THAT(refused.ReadLine(), testing::StartsWith("kestro-server: ")) << refusedFlags;
        EXPECT_EQ(refused.ReadLine(), "");
        EXPECT_EQ(WEXITSTATUS(refused.Terminate()), 1);
    }
    EXPECT_EQ(server.Terminate(), 0);
}

}  // namespace
}  // namespace Norvane::Testing
