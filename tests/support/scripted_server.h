#pragma once

#include <condition_variable>
#include <mutex>

#include "platform/io/http_host.h"
#include "support/engine_test.h"

namespace Norvane::Testing {

struct ScriptedReply {
    /// The client sees a network failure.
    static ScriptedReply Broken() { return {.breaksOff = true}; }

    std::string body;
    int status = 200;
    bool breaksOff = false;
    /// Not sent until `Release`. Shorten `HttpClient::SetPatience` first, or a frame waits 2 s for it.
    bool held = false;
};

struct RecordedRequest {
    std::string Field(std::string_view name) const { return FormField(form, name); }
    /// The parameters of a server call.
    Json Data() const { return Json::Parse(Field("data")); }

    std::string method, path;
    HttpForm form;
};

/// Answers real HTTP from a script, and records what it was asked. Paths are matched by how they end:
/// `server.Reply("User/Login", {R"({"result":1})"})`. A request that the script does not cover gets a plain 404.
class ScriptedServer {
public:
    ~ScriptedServer() { Release(); }

    /// "http://127.0.0.1:PORT/"
    std::string BaseUrl() const { return _host.BaseUrl(); }

    /// Answers that many requests; replies for one path are used in the order given.
    void Reply(std::string pathEnd, ScriptedReply reply, int times = 1) {
        const std::lock_guard lock(_mutex);
        _queued.insert(_queued.end(), times, {std::move(pathEnd), std::move(reply)});
    }
    /// Answers whenever no `Reply` is waiting; the latest that matches counts.
    void AlwaysReply(std::string pathEnd, ScriptedReply reply) {
        const std::lock_guard lock(_mutex);
        _standing.emplace_front(std::move(pathEnd), std::move(reply));
    }
    /// Sends the held replies, and holds no more.
    void Release() {
        const std::lock_guard lock(_mutex);
        _released = true;
        _releasing.notify_all();
    }

    /// In the order of their arrival.
    std::vector<RecordedRequest> Requests(std::string_view pathEnd = {}) const {
        const std::lock_guard lock(_mutex);
        std::vector<RecordedRequest> requests = _requests;
        std::erase_if(requests, [&](const RecordedRequest& request) { return !request.path.ends_with(pathEnd); });
        return requests;
    }

private:
    using Script = std::deque<std::pair<std::string, ScriptedReply>>;

    HttpHost::Reply Answer(const HttpHost::Request& request) {
        std::unique_lock lock(_mutex);
        _requests.push_back({request.method, request.path, ParseForm(request.body)});
        const auto matches = [&](const Script::value_type& line) { return request.path.ends_with(line.first); };
        ScriptedReply reply{"Not scripted", 404};
        if (const auto queued = std::ranges::find_if(_queued, matches); queued != _queued.end()) {
            reply = queued->second;
            _queued.erase(queued);
        } else if (const auto standing = std::ranges::find_if(_standing, matches); standing != _standing.end()) {
            reply = standing->second;
        }
        _releasing.wait(lock, [&] { return !reply.held || _released; });
        return {.status = reply.status, .body = reply.body, .breaksOff = reply.breaksOff};
    }

    mutable std::mutex _mutex;
    std::condition_variable _releasing;
    bool _released = false;
    Script _queued, _standing;
    std::vector<RecordedRequest> _requests;
    HttpHost _host{0, [this](const HttpHost::Request& request) { return Answer(request); }};
};

}  // namespace Norvane::Testing
