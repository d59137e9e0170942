#pragma once

#include <functional>
#include <memory>

#include "platform/io/http.h"

namespace Norvane::Engine {

/// Serves HTTP on the loopback address, on threads of its own, for as long as it lives.
class HttpHost {
public:
    static constexpr std::size_t kLargestBody = 8 << 20;

    struct Request {
        std::string method;
        /// Decoded, with its leading slash and without the query.
        std::string path;
        /// Empty when it was too large or cut short.
        std::string body;
        bool bodyRefused = false;
    };
    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
        /// Closes the connection before the promised bytes are sent, which a client sees as a network failure.
        bool breaksOff = false;
    };

    /// Port 0 takes a free one; throws `std::runtime_error` for one that cannot be had.
    /// `answer` may be called by several threads at once.
    HttpHost(int port, std::function<Reply(const Request&)> answer);
    ~HttpHost();

    int Port() const { return _port; }
    /// "http://127.0.0.1:PORT/"
    std::string BaseUrl() const;

private:
    struct Listener;
    std::unique_ptr<Listener> _listener;
    int _port;
};

/// The fields of a URL-encoded form, in order.
HttpForm ParseForm(std::string_view body);
/// The first field of that name; empty when there is none.
std::string FormField(const HttpForm& form, std::string_view name);

}  // namespace Norvane::Engine
