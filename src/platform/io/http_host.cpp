/*
 * Runs an HTTP server on the loopback address and passes each GET or POST to one callback, whose
 * reply becomes the response. The constructor binds the port, starts the accept loop on its own
 * thread and returns only once that loop runs; the destructor stops the loop and waits for it to
 * end. Requests are handled by a small thread pool, so the callback must bear concurrent calls.
 * The functions at the end take URL-encoded bodies apart, splitting first and decoding afterwards.
 */
#include "platform/io/http_host.h"

#include <fmt/core.h>
#include <httplib.h>

#include <future>

#include "platform/io/crypto.h"
#include "platform/text/strings.h"

namespace Norvane::Engine {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr std::size_t kThreads = 4;

// "%41+b" becomes "A b". A '%' that no hex digits follow is kept as it stands; one at the very end
// gives an empty slice, which the emptiness check also sends to the literal branch.
std::string UrlDecode(std::string_view text) {
    std::string decoded;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto escaped = text[at] == '%' ? FromHex(text.substr(at + 1, 2)) : std::nullopt;
        if (escaped && !escaped->empty()) {
            decoded += *escaped;
            at += 2;
        } else {
            decoded += text[at] == '+' ? ' ' : text[at];
        }
    }
    return decoded;
}

// The library's own reading of forms stops at 8 kB, which a saved game exceeds.
HttpHost::Request ReadRequest(const httplib::Request& head, const httplib::ContentReader& read) {
    HttpHost::Request request{head.method, head.path};
    // A multipart body is refused without being read. For others the callback returns false as
    // soon as the total passes the limit, which ends the read and makes it count as refused.
    request.bodyRefused = head.is_multipart_form_data() || !read([&request](const char* bytes, std::size_t count) {
                              return request.body.append(bytes, count).size() <= HttpHost::kLargestBody;
                          });
    if (request.bodyRefused) request.body.clear();
    return request;
}

void Send(const HttpHost::Reply& reply, httplib::Response& response) {
    response.status = reply.status;
    if (reply.breaksOff) {
        // Promises one byte and then declines to deliver it, so the library drops the connection
        // with the reply incomplete.
        response.set_content_provider(1, reply.contentType, [](auto, auto, httplib::DataSink&) { return false; });
    } else {
        response.set_content(reply.body, reply.contentType);
    }
}

// The library's default would let a second server share a port that is in use.
void AllowRebinding(int socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

}  // namespace

struct HttpHost::Listener {
    httplib::Server server;
    // Declared after the server so that it is destroyed first: a future from `std::async` waits
    // for its task, which still uses the server.
    std::future<bool> listening;
};

HttpHost::HttpHost(int port, std::function<Reply(const Request&)> answer) : _listener(std::make_unique<Listener>()) {
    httplib::Server& server = _listener->server;
    server.new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
    server.set_socket_options(&AllowRebinding).set_tcp_nodelay(true);
    // One request per connection, so that idle clients do not hold on to the few pool threads.
    server.set_keep_alive_max_count(1).set_payload_max_length(kLargestBody);
    server.Get(".*", [answer](const httplib::Request& head, httplib::Response& response) {
        Send(answer({head.method, head.path}), response);
    });
    server.Post(
        ".*", [answer](const httplib::Request& head, httplib::Response& response, const httplib::ContentReader& read) {
            Send(answer(ReadRequest(head, read)), response);
        });

    _port = port == 0 ? server.bind_to_any_port(kLoopback) : server.bind_to_port(kLoopback, port) ? port : -1;
    if (_port <= 0) throw std::runtime_error(fmt::format("cannot listen on port {} of {}", port, kLoopback));
    _listener->listening = std::async(std::launch::async, [&server] { return server.listen_after_bind(); });
    // Stopping a server that has not begun to run does nothing.
    while (!server.is_running()) {
        // A finished future here means that the accept loop has already returned, so waiting for
        // `is_running` could go on for ever.
        if (_listener->listening.wait_for(std::chrono::microseconds(200)) == std::future_status::ready)
            throw std::runtime_error(fmt::format("cannot accept connections on port {}", _port));
    }
}

HttpHost::~HttpHost() {
    _listener->server.stop();
    _listener->listening.wait();
}

std::string HttpHost::BaseUrl() const {
    return fmt::format("http://{}:{}/", kLoopback, _port);
}

HttpForm ParseForm(std::string_view body) {
    HttpForm form;
    for (const std::string_view field : Split(body, '&')) {
        // Only the first '=' separates: "a=b=c" gives "a" and "b=c". A field without one is
        // dropped.
        const std::size_t equals = field.find('=');
        if (equals != field.npos)
            form.emplace_back(UrlDecode(field.substr(0, equals)), UrlDecode(field.substr(equals + 1)));
    }
    return form;
}

std::string FormField(const HttpForm& form, std::string_view name) {
    const auto field = std::ranges::find(form, name, &HttpForm::value_type::first);
    return field == form.end() ? "" : field->second;
}

}  // namespace Norvane::Engine
