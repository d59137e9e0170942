/*
 * Sends real requests through HttpClient to a scripted local server and compares both ends: what
 * the caller gets back and what the server saw. Most cases finish within one frame of the
 * simulated clock, while one switches to the machine's clock to show that frames do not wait for a
 * reply.
 */
#include "support/scripted_server.h"

namespace Norvane::Testing {
namespace {

class HttpTest : public EngineTest {
protected:
    static HttpClient& Client() { return GetModule<HttpClient>(); }

    // Also checks that a request is still open when it is made and is done after a single frame.
    HttpResponse InOneFrame(HttpRequest request) {
        EXPECT_FALSE(request.IsDone());
        Frames();
        EXPECT_TRUE(request.IsDone());
        return request.Response();
    }

    ScriptedServer server;
};

TEST_F(HttpTest, ALargeFormArrivesByteForByte) {
    // Characters that mean something in an encoded form, a letter outside ASCII, a name with a
    // space and an empty value all have to come back unchanged.
    const HttpForm form{{"data", "a+b &c=%41 ñ" + std::string(100'000, '/')}, {"data 2", ""}};
    server.Reply("/post", {"thanks"});
    EXPECT_EQ(InOneFrame(Client().PostForm(server.BaseUrl() + "post", form)).body, "thanks");
    EXPECT_EQ(server.Requests().at(0).method, "POST");
    EXPECT_TRUE(server.Requests().at(0).form == form);
}

TEST_F(HttpTest, TellsAnErrorStatusFromNoReply) {
    server.Reply("/busy", {"try later", 503});
    const HttpResponse busy = InOneFrame(Client().Get(server.BaseUrl() + "busy"));
    EXPECT_EQ(std::tuple(busy.status, busy.body), std::tuple(503, "try later"));
    EXPECT_TRUE(busy.IsError() && !busy.IsNetworkError());

    server.Reply("/broken", ScriptedReply::Broken());
    // This server is a temporary, gone at the end of the statement, so its address leads to a port
    // where it no longer listens.
    const std::string closedPort = ScriptedServer().BaseUrl();
    for (const std::string& url : {server.BaseUrl() + "broken", closedPort, std::string("file:///etc/passwd")}) {
        const HttpResponse response = InOneFrame(Client().Get(url));
        EXPECT_TRUE(response.IsNetworkError()) << url;
        EXPECT_NE(response.error, "") << url;
    }
    // A broken reply is not followed by a second try.
    EXPECT_EQ(server.Requests("/broken").size(), 1u);
}

TEST_F(HttpTest, RequestsOfOneFrameArriveInTheirOrderAndEndTogether) {
    std::vector<HttpRequest> requests;
    for (int i = 0; i < 10; ++i) requests.push_back(Client().Get(fmt::format("{}{}", server.BaseUrl(), i)));
    Frames();
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(requests[i].IsDone());
        EXPECT_EQ(server.Requests().at(i).path, fmt::format("/{}", i));
    }
}

TEST_F(HttpTest, ASilentServerTimesOutOnTheSimulatedClock) {
    server.Reply("/slow", {.held = true});
    Client().SetPatience(0.02);
    const HttpRequest request = Client().Get(server.BaseUrl() + "slow");
    // Stops 0.1 seconds short of the limit, and the next run ends 0.1 seconds past it.
    Run(HttpClient::kDefaultTimeOut - 0.1);
    EXPECT_FALSE(request.IsDone());
    Run(0.2);
    EXPECT_TRUE(request.IsDone() && request.Response().IsNetworkError());
}

TEST_F(HttpTest, OnTheMachinesClockFramesGoOnWhileARequestWaits) {
    // Without a simulated start the runtime goes by the machine's clock. The reply is held back
    // until Release(), so the ten frames below have to pass with the request open.
    Restart([](RuntimeOptions& options) { options.simulatedStart.reset(); });
    server.Reply("/slow", {.body = "late", .held = true});
    Client().SetPatience(3600);
    const HttpRequest request = Client().Get(server.BaseUrl() + "slow");
    while (server.Requests().empty() && !request.IsDone()) Frames();
    Frames(10);
    EXPECT_FALSE(request.IsDone());
    server.Release();
    while (!request.IsDone()) Frames();
    EXPECT_EQ(request.Response().body, "late");
}

TEST_F(HttpTest, StoppingARoutineCancelsItsRequest) {
    server.AlwaysReply("", {"hello"});
    std::vector<std::string> bodies;
    // A coroutine made from a lambda reaches its captures through the lambda object, so fetch has
    // to outlive the routines it starts.
    const auto fetch = [&]() -> Routine { bodies.push_back((co_await HttpGet(server.BaseUrl())).body); };
    StartDetached(fetch());
    // Stopped before a frame has run, so this request does not even reach the server, which sees
    // only the first.
    StartDetached(fetch()).Stop();
    Frames(3);
    EXPECT_THAT(bodies, testing::ElementsAre("hello"));
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(Client().InFlightCount(), 0u);
}

}  // namespace
}  // namespace Norvane::Testing
