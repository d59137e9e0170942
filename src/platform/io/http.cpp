/*
 * Runs HTTP requests on curl's multi interface without blocking the frame. Send queues a Flight
 * and gives the caller an HttpRequest that shares a Transfer with it; once per frame Complete
 * launches new flights, lets curl work and copies outcomes into the transfers. A flight holds its
 * transfer weakly, so dropping the last request cancels it. GetBlocking instead takes its flight
 * out of the queue and waits for it. The coroutines at the end wait until the request is done.
 */
#include "platform/io/http.h"

#include <curl/curl.h>

#include "platform/scene/runtime.h"

namespace Norvane::Engine {
namespace {

using MachineClock = std::chrono::steady_clock;

std::size_t AppendToBody(char* bytes, std::size_t, std::size_t count, void* target) {
    auto& body = *static_cast<std::string*>(target);
    // Returning fewer bytes than were offered makes curl abort the transfer, which then ends as a
    // network error. A body of exactly kLargestReply bytes still passes.
    if (body.size() + count > HttpClient::kLargestReply) return 0;
    body.append(bytes, count);
    return count;
}

HttpResponse NetworkError(std::string reason) {
    return {.error = std::move(reason)};
}

// The request is taken by value so that the coroutine keeps its transfer alive while it waits;
// otherwise Complete would drop the flight and the wait would never end.
Async<HttpResponse> ResponseOf(HttpRequest request) {
    co_await Until([&request] { return request.IsDone(); });
    co_return request.Response();
}

}  // namespace

// The part of a request that the caller's handle sees. Complete fills in response, done and
// progress together, so done implies a final response.
struct HttpRequest::Transfer {
    HttpResponse response;
    bool done = false;
    float progress = 0;
};

bool HttpRequest::IsDone() const {
    return _transfer && _transfer->done;
}

float HttpRequest::Progress() const {
    return _transfer ? _transfer->progress : 0;
}

const HttpResponse& HttpRequest::Response() const {
    return Require(_transfer).response;
}

class HttpClient::Transfers {
public:
    explicit Transfers(const Clock& clock) : _clock(clock) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        _multi = curl_multi_init();
        if (!_multi) throw std::runtime_error("cannot start the HTTP client");
    }
    ~Transfers() {
        // Each flight takes its handle out of _multi as it dies, so the flights must go before the
        // multi handle.
        _flights.clear();
        curl_multi_cleanup(_multi);
        curl_global_cleanup();
    }

    // Only prepares and queues the request; nothing is sent before Launch. The time-out and
    // patience are copied now, so later changes affect later requests only.
    void Start(const std::shared_ptr<HttpRequest::Transfer>& transfer, const std::string& url,
               const std::string* body) {
        auto flight = std::make_unique<Flight>(_multi, transfer);
        // The deadline runs on the runtime's clock, patience on the machine's.
        flight->deadline = _clock.RealTime() + timeOut;
        flight->patience = patience;
        CURL* easy = flight->easy;
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // On a reused connection that dies, curl would send the request again behind the caller's back.
        curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, flight->headers);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &AppendToBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &flight->body);
        // Progress finds the flight through this pointer. Flights live on the heap, so this
        // address and that of the body hold while the vector grows.
        curl_easy_setopt(easy, CURLOPT_PRIVATE, flight.get());
        if (body) {
            // The size must be set first, since COPYPOSTFIELDS copies that many bytes at once. The
            // copy is needed because the body in PostForm is gone before the launch. An empty form
            // still makes a POST, with no bytes.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body->data());
        }
        _flights.push_back(std::move(flight));
    }

    void Complete() {
        // A request that nobody holds any more is cancelled here, perhaps before it was ever sent.
        // It also lets the loops below use lock() without a null check.
        std::erase_if(_flights, [](const auto& flight) { return flight->transfer.expired(); });
        if (_flights.empty()) return;
        for (const auto& flight : _flights) {
            flight->Launch();
            // One at a time, so that the server too sees them in the order sent.
            if (_clock.IsSimulated()) WaitFor(*flight);
        }
        Progress();
        for (const auto& flight : _flights) {
            // Checked after Progress, so a reply that arrives in the same frame as the deadline
            // still counts.
            if (!flight->outcome && _clock.RealTime() >= flight->deadline)
                flight->outcome = NetworkError("Request timeout");
            flight->transfer.lock()->progress = flight->ShareReceived();
            // Moving the response out leaves the optional engaged, so the erase below still finds
            // the finished flights.
            if (flight->outcome) *flight->transfer.lock() = {std::move(*flight->outcome), true, 1};
        }
        std::erase_if(_flights, [](const auto& flight) { return flight->outcome.has_value(); });
    }

    // Must directly follow the Start of the flight that is meant. Waiting also moves the other
    // flights along, but their outcomes stay with them until the next Complete. If the time runs
    // out, the flight's destructor cancels the transfer.
    HttpResponse FinishNewest(double seconds) {
        const std::unique_ptr<Flight> flight = std::move(_flights.back());
        _flights.pop_back();
        flight->patience = std::chrono::duration<double>(seconds);
        flight->Launch();
        WaitFor(*flight);
        return flight->outcome ? std::move(*flight->outcome) : NetworkError("Request timeout");
    }

    std::size_t Count() const {
        return std::ranges::count_if(_flights, [](const auto& flight) { return !flight->transfer.expired(); });
    }

    double timeOut = kDefaultTimeOut;
    std::chrono::duration<double> patience{2};

private:
    struct Flight {
        Flight(CURLM* multi, std::weak_ptr<HttpRequest::Transfer> transfer)
            : multi(multi), transfer(std::move(transfer)) {}
        Flight(const Flight&) = delete;
        ~Flight() {
            // curl wants the handle out of the multi handle before its cleanup, and the header
            // list kept until the easy handle is gone.
            if (launched) curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
            curl_slist_free_all(headers);
        }

        void Launch() {
            // Complete calls this each frame, so a flight already under way must pass through
            // unchanged.
            if (launched) return;
            launched = MachineClock::now();
            if (curl_multi_add_handle(multi, easy) != CURLM_OK) outcome = NetworkError("Cannot start the request");
        }

        float ShareReceived() const {
            curl_off_t size = 0;
            curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size);
            // curl gives -1 for an unknown length, which counts as 0; 250 of 1000 bytes give 0.25.
            return size > 0 ? static_cast<float>(body.size()) / static_cast<float>(size) : 0;
        }

        void End(CURLcode code) {
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            // A transfer can end well without any status line; it is then reported as an empty
            // reply. A reply with an error status keeps its body and gains an error text.
            if (code != CURLE_OK || status == 0) {
                outcome = NetworkError(curl_easy_strerror(code == CURLE_OK ? CURLE_GOT_NOTHING : code));
                return;
            }
            outcome = HttpResponse{.status = static_cast<int>(status), .body = std::move(body)};
            if (outcome->IsError()) outcome->error = fmt::format("HTTP status {}", status);
        }

        CURLM* multi;
        CURL* easy = curl_easy_init();
        // "Expect:" without a value stops curl from announcing a larger body and waiting for the
        // server's consent.
        curl_slist* headers = curl_slist_append(curl_slist_append(nullptr, "Expect:"), "Connection: close");
        std::weak_ptr<HttpRequest::Transfer> transfer;
        std::string body;
        double deadline = 0;
        std::chrono::duration<double> patience{};
        std::optional<MachineClock::time_point> launched;
        std::optional<HttpResponse> outcome;
    };

    void Progress() {
        int count = 0;
        curl_multi_perform(_multi, &count);
        // One perform call can finish several transfers, so the messages are read until none is
        // left.
        while (const CURLMsg* message = curl_multi_info_read(_multi, &count)) {
            Flight* flight = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &flight);
            if (message->msg == CURLMSG_DONE) flight->End(message->data.result);
        }
    }

    // The flight must have been launched. Patience counts from the launch, so a flight that has
    // used it up gets one Progress per frame and no more waiting. The short poll keeps that limit
    // accurate to about 10 ms.
    void WaitFor(const Flight& flight) {
        constexpr int kLongestPollMilliseconds = 10;
        Progress();
        while (!flight.outcome && MachineClock::now() - *flight.launched < flight.patience) {
            curl_multi_poll(_multi, nullptr, 0, kLongestPollMilliseconds, nullptr);
            Progress();
        }
    }

    const Clock& _clock;
    CURLM* _multi;
    std::vector<std::unique_ptr<Flight>> _flights;
};

HttpClient::HttpClient(Runtime& runtime)
    : _transfers(std::make_unique<Transfers>(runtime.GetClock())),
      _frame(runtime.EveryFrame(FramePhase::Completions, [this] { _transfers->Complete(); })) {}

// Defined here because destroying the unique_ptr needs the complete Transfers type.
HttpClient::~HttpClient() = default;

HttpRequest HttpClient::Get(const std::string& url) {
    return Send(url, nullptr);
}

// The limit is seconds of machine time; the value from SetTimeOut plays no part.
HttpResponse HttpClient::GetBlocking(const std::string& url, double seconds) {
    const HttpRequest request = Get(url);
    return _transfers->FinishNewest(seconds);
}

HttpRequest HttpClient::PostForm(const std::string& url, const HttpForm& form) {
    std::string body;
    // The pair "a b" and "1&2" becomes "a%20b=1%262", so the only bare & and = are the separators.
    for (const auto& [name, value] : form) body += (body.empty() ? "" : "&") + UrlEncode(name) + "=" + UrlEncode(value);
    return Send(url, &body);
}

HttpRequest HttpClient::Send(const std::string& url, const std::string* body) {
    HttpRequest request;
    request._transfer = std::make_shared<HttpRequest::Transfer>();
    _transfers->Start(request._transfer, url, body);
    return request;
}

void HttpClient::SetTimeOut(double seconds) {
    _transfers->timeOut = seconds;
}

void HttpClient::SetPatience(double seconds) {
    _transfers->patience = std::chrono::duration<double>(seconds);
}

std::size_t HttpClient::InFlightCount() const {
    return _transfers->Count();
}

// The URL is taken by value because the coroutine may outlive the caller's string.
Async<HttpResponse> HttpGet(std::string url) {
    co_return co_await ResponseOf(GetModule<HttpClient>().Get(url));
}

Async<HttpResponse> HttpPostForm(std::string url, HttpForm form) {
    co_return co_await ResponseOf(GetModule<HttpClient>().PostForm(url, form));
}

std::string UrlEncode(std::string_view text) {
    std::string encoded;
    for (const unsigned char c : text) {
        // The range test comes first because isalnum depends on the locale above 0x7F. UTF-8 is
        // encoded byte by byte: "é" becomes "%C3%A9".
        if ((c < 0x80 && std::isalnum(c)) || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += fmt::format("%{:02X}", c);
        }
    }
    return encoded;
}

}  // namespace Norvane::Engine
