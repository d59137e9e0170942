// HTTP that never blocks a frame. In a routine: `const HttpResponse reply = co_await HttpGet(url);`
// Stopping the routine cancels the request.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/signal.h"
#include "platform/routines/routine.h"

namespace Norvane::Engine {

class Runtime;

using HttpForm = std::vector<std::pair<std::string, std::string>>;

struct HttpResponse {
    /// 0 when no whole reply came: no connection, a broken transfer, a time-out.
    int status = 0;
    std::string body;
    /// Empty unless `IsError`.
    std::string error;

    bool IsNetworkError() const { return status == 0; }
    /// No reply, or one with a status of 400 or more.
    bool IsError() const { return status == 0 || status >= 400; }
};

/// A request that has been sent. Destroying it, or assigning to it, cancels what is left of the transfer.
class [[nodiscard]] HttpRequest {
public:
    HttpRequest() = default;
    HttpRequest(HttpRequest&&) = default;
    HttpRequest& operator=(HttpRequest&&) = default;

    /// Turns true in the `Completions` phase of a later frame.
    bool IsDone() const;
    /// The share of the reply that has come; 0 while its size is unknown.
    float Progress() const;
    /// Once done.
    const HttpResponse& Response() const;

private:
    friend class HttpClient;
    struct Transfer;
    std::shared_ptr<Transfer> _transfer;
};

/// The engine module that runs the transfers. On a simulated clock it waits for those in flight before it completes
/// any, so each ends in the frame after it was sent, in the order sent; one that takes longer than the patience is
/// no longer waited for.
class HttpClient {
public:
    static constexpr double kDefaultTimeOut = 20;
    static constexpr std::size_t kLargestReply = 64 << 20;

    explicit HttpClient(Runtime& runtime);
    ~HttpClient();

    HttpRequest Get(const std::string& url);
    /// The exception: holds up the frame until the reply has come, for at most that many seconds of the machine's time.
    HttpResponse GetBlocking(const std::string& url, double seconds);
    /// URL-encoded, the fields in the order given.
    HttpRequest PostForm(const std::string& url, const HttpForm& form);

    /// Seconds of the runtime's real-time clock after which a request ends as a network error.
    void SetTimeOut(double seconds);
    /// Seconds of the machine's time for which a simulated clock waits for one request; 2 unless set.
    void SetPatience(double seconds);
    std::size_t InFlightCount() const;

private:
    HttpRequest Send(const std::string& url, const std::string* body);

    class Transfers;
    std::unique_ptr<Transfers> _transfers;
    Connection _frame;
};

Async<HttpResponse> HttpGet(std::string url);
Async<HttpResponse> HttpPostForm(std::string url, HttpForm form);

/// Percent-encodes all but letters, digits and "-._~".
std::string UrlEncode(std::string_view text);

}  // namespace Norvane::Engine
