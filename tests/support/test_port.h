#pragma once

#include <filesystem>
#include <string>

namespace Norvane::Testing {

/// A port of the loopback for a test server that stops and starts again at the same address. It lies outside the range
/// that the system hands out for connecting and for listening on any port, so no client socket can take it, and it is
/// held by a lock file for as long as this lives, so no other test's server takes it either: a restart never finds it
/// in use. Every test server of the suite takes its port this way.
class TestPort {
public:
    TestPort();
    ~TestPort();
    TestPort(const TestPort&) = delete;
    TestPort& operator=(const TestPort&) = delete;

    int Number() const { return _number; }

    /// The ports that test servers may hold: below the system's range for connecting, or above it where none is left
    /// below. The range is read from the system, as "low high".
    static std::pair<int, int> Candidates(const std::string& systemRange);

private:
    int _number = 0;
    int _lock = -1;
};

}  // namespace Norvane::Testing
