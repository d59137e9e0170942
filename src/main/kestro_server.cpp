/*
 * Runs the local game server as a program of its own until a quit signal comes. `main` fills the
 * options from the flags and hands them to `Serve`, which loads the content, starts the server,
 * prints its address and sleeps. A standard exception on the way becomes one line on stderr and
 * exit code 1.
 */
#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>

#include "local_server/local_server.h"

namespace Norvane::Core::Server {
namespace {

void Serve(LocalServerOptions options) {
    // Blocked before the server's threads start, so that only the wait below receives them.
    sigset_t quitSignals;
    sigemptyset(&quitSignals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&quitSignals, signal);
    pthread_sigmask(SIG_BLOCK, &quitSignals, nullptr);

    Content content;
    content.AddRoot(ShippedContentFolder());
    // Declared before the server and so destroyed after it, because `options.now` keeps a
    // reference to it.
    const Clock clock(std::nullopt);
    options.now = [&clock] { return clock.UtcNow(); };
    const LocalServer server(std::move(options), ServerData::FromContent(content));
    // `std::endl` flushes, so a program reading this through a pipe gets the address at once.
    std::cout << "listening on " << server.BaseUrl() << std::endl;

    int received = 0;
    // Takes the blocked signal without a handler; returning then destroys the server in the
    // ordinary way.
    sigwait(&quitSignals, &received);
}

}  // namespace
}  // namespace Norvane::Core::Server

int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape): one that escapes is a bug, and ends the program
    Norvane::Core::Server::LocalServerOptions options;
    CLI::App app("Runs Kestro's local game server alone, on the loopback address.", "kestro-server");
    app.add_option("--data-dir", options.dataFolder, "The persistent-data folder, with its secrets.json")->required();
    app.add_option("--port", options.port, "The port to listen on; by default a free one")->check(CLI::Range(0, 65535));
    try {
        app.parse(argc, argv);
        Norvane::Core::Server::Serve(std::move(options));
        return 0;
    } catch (const CLI::Success& request) {
        return app.exit(request);
    } catch (const std::exception& error) {
        std::cerr << "kestro-server: " << error.what() << '\n';
        return 1;
    }
}
