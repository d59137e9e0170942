/*
 * Walks at most once around a block of 8192 candidate ports beside the system's own range and
 * keeps the first that can be both locked and bound. The claim is a lock on a file per port in a
 * shared temporary folder. It lasts as long as the descriptor is open, so the constructor leaves
 * that descriptor in the object and the destructor gives the port back by closing it.
 */
#include "support/test_port.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Norvane::Testing {
namespace {

constexpr int kLowestPort = 1024;
constexpr int kHighestPort = 65535;
constexpr int kCandidates = 8192;

std::string SystemRange() {
    std::ifstream file("/proc/sys/net/ipv4/ip_local_port_range");
    std::stringstream text;
    text << file.rdbuf();
    return file ? text.str() : "32768 60999";
}

std::filesystem::path LockFolder() {
    auto folder = std::filesystem::temp_directory_path() / "kestro-test-ports";
    std::filesystem::create_directories(folder);
    return folder;
}

// Whether a server could listen on it now: nothing is bound there, not even a connection that is closing.
bool IsFree(int port) {
    const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool bound = bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(probe);
    return bound;
}

}  // namespace

// With "32768 60999" there is room below, so the block is 24576 to 32767, both ends included. The
// block above is taken only when the lower one does not fit and `high` is at most 57343. Text
// without two numbers leaves a zero behind and throws.
std::pair<int, int> TestPort::Candidates(const std::string& systemRange) {
    int low = 0;
    int high = 0;
    std::istringstream(systemRange) >> low >> high;
    if (low <= 0 || high < low) throw std::runtime_error("cannot read the system's range of ports: " + systemRange);
    if (low - kLowestPort >= kCandidates) return {low - kCandidates, low - 1};
    if (kHighestPort - high >= kCandidates) return {high + 1, high + kCandidates};
    throw std::runtime_error("no ports are left outside the system's range " + systemRange);
}

TestPort::TestPort() {
    const auto [first, last] = Candidates(SystemRange());
    const int count = last - first + 1;
    const auto folder = LockFolder();
    // Tests in parallel start their search at different places, so that they seldom try the same ports.
    const int start = static_cast<int>(getpid() % count);
    for (int step = 0; step < count; ++step) {
        const int port = first + (start + step) % count;
        const int lock = open((folder / std::to_string(port)).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (lock < 0) continue;
        // The lock comes first, so that only its holder probes: two probes at once could each make
        // the port look taken to the other. LOCK_NB passes over a port that another test holds
        // instead of waiting for it.
        if (flock(lock, LOCK_EX | LOCK_NB) == 0 && IsFree(port)) {
            _number = port;
            _lock = lock;
            return;
        }
        close(lock);
    }
    throw std::runtime_error("no port is free for a test server");
}

TestPort::~TestPort() {
    if (_lock >= 0) close(_lock);
}

}  // namespace Norvane::Testing
