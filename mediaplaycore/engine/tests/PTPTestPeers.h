#pragma once
// Peers for the network play clock tests, all on 127.0.0.1: a free port, a
// bounded wait, a one-shot request, and a scripted master that answers a
// slave the way the test tells it (shifted or out-of-range time stamps,
// garbage floods, silence).
#include "engine/PTPClock.h"
#include "engine/PTPMessage.h"
#include "engine/PTPTimeBase.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace PTPTest {

// A UDP port on 127.0.0.1 that was free a moment ago.
inline int freeUdpPort()
{
    const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t size = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &size);
    ::close(s);
    return ntohs(a.sin_port);
}

// Runs the clock as a master on 127.0.0.1 at a free port; returns the port
// (the caller checks the clock's ErrorCode).
inline int startMaster(PTPClock& master, const std::string& secret = std::string())
{
    const int port = freeUdpPort();
    if (!secret.empty())
        master.SetStationSecret(secret);
    master.SetRunMode(PTPClock::MODE_MASTER, "127.0.0.1", port);
    return port;
}

template <class Done>
bool waitFor(Done done, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

inline sockaddr_in loopback(int port, const char* address = "127.0.0.1")
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, address, &a.sin_addr);
    return a;
}

// Sends one datagram to 127.0.0.1:port and returns the replies that arrive
// within 500 ms of each other, up to `expected`.
inline std::vector<std::vector<uint8_t>> exchange(int port, const uint8_t* data, size_t size, int expected)
{
    const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
    const sockaddr_in to = loopback(port);
    ::sendto(s, data, size, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    std::vector<std::vector<uint8_t>> replies;
    pollfd fd{s, POLLIN, 0};
    while (static_cast<int>(replies.size()) < expected && ::poll(&fd, 1, 500) == 1) {
        uint8_t buffer[256];
        const ssize_t n = ::recv(s, buffer, sizeof buffer, 0);
        if (n > 0)
            replies.emplace_back(buffer, buffer + n);
    }
    ::close(s);
    return replies;
}

// A master played by the test: answers a slave's Sync and Delay_Req with the
// right sequence ids (it sees the requests), using the time stamps that
// `stamp` gives, and can flood the slave from its own address.
class ScriptedMaster {
public:
    using Stamp = std::function<PTPTimestamp()>;
    // A hook to rewrite each answer's bytes before it is sent (size in, size out).
    using Seal = std::function<size_t(uint8_t* bytes, size_t size, size_t capacity, const uint8_t* request,
                                      size_t requestSize)>;

    explicit ScriptedMaster(Stamp stamp = [] { return PTPTimeBase::ReadNetworkTime(0); }) : m_stamp(std::move(stamp))
    {
        m_socket = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a = loopback(0);
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t size = sizeof a;
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&a), &size);
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] { loop(); });
    }
    ~ScriptedMaster()
    {
        m_running = false;
        m_thread.join();
        ::close(m_socket);
    }

    int port() const { return m_port; }
    int delayRequests() const { return m_delayRequests.load(); }
    int requests() const { return m_requests.load(); }
    // The bytes of the last request of a type the slave sent.
    std::vector<uint8_t> lastRequest(uint8_t type)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return type == PTPMessage::SYNC ? m_lastSync : m_lastDelayRequest;
    }
    void setSilent(bool silent) { m_silent = silent; }
    void setSeal(Seal seal)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_seal = std::move(seal);
    }
    // Sends `count` datagrams of junk to the slave that last asked.
    void flood(int count)
    {
        sockaddr_in to;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            to = m_slave;
        }
        uint8_t junk[60];
        for (int i = 0; i < count; ++i) {
            for (size_t b = 0; b < sizeof junk; ++b)
                junk[b] = static_cast<uint8_t>(i * 31 + b);
            junk[0] = static_cast<uint8_t>(i % 2 ? PTPMessage::SYNC : PTPMessage::FOLLOW_UP);
            ::sendto(m_socket, junk, sizeof junk, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
        }
    }

private:
    void loop()
    {
        uint8_t buffer[512];
        pollfd fd{m_socket, POLLIN, 0};
        while (m_running) {
            if (::poll(&fd, 1, 20) != 1)
                continue;
            sockaddr_in from{};
            socklen_t fromSize = sizeof from;
            const ssize_t n = ::recvfrom(m_socket, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from),
                                         &fromSize);
            PTPMessage request;
            if (n <= 0 || !PTPMessage::Decode(buffer, static_cast<size_t>(n), &request))
                continue;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_slave = from;
                (request.type == PTPMessage::SYNC ? m_lastSync : m_lastDelayRequest).assign(buffer, buffer + n);
            }
            ++m_requests;
            if (m_silent)
                continue;
            PTPMessage answer;
            answer.clockIdentity = 0x5eed5eed5eed5eedull;
            answer.portNumber = 1;
            answer.sequenceId = request.sequenceId;
            if (request.type == PTPMessage::SYNC) {
                answer.type = PTPMessage::SYNC;
                answer.flags = PTPMessage::kTwoStepFlag;
                answer.timestamp = m_stamp();
                send(answer, buffer, static_cast<size_t>(n), from);
                answer.type = PTPMessage::FOLLOW_UP;
                answer.flags = 0;
                answer.control = PTPMessage::CONTROL_FOLLOW_UP;
                answer.timestamp = m_stamp();
                send(answer, buffer, static_cast<size_t>(n), from);
            } else if (request.type == PTPMessage::DELAY_REQ) {
                answer.type = PTPMessage::DELAY_RESP;
                answer.control = PTPMessage::CONTROL_DELAY_RESP;
                answer.timestamp = m_stamp();
                answer.requestingIdentity = request.clockIdentity;
                answer.requestingPort = request.portNumber;
                send(answer, buffer, static_cast<size_t>(n), from);
                ++m_delayRequests;
            }
        }
    }

    void send(const PTPMessage& message, const uint8_t* request, size_t requestSize, const sockaddr_in& to)
    {
        uint8_t bytes[256];
        size_t size = message.Encode(bytes, sizeof bytes);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_seal)
                size = m_seal(bytes, size, sizeof bytes, request, requestSize);
        }
        ::sendto(m_socket, bytes, size, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }

    Stamp m_stamp;
    Seal m_seal;
    int m_socket = -1;
    int m_port = 0;
    std::mutex m_mutex;
    sockaddr_in m_slave{};
    std::vector<uint8_t> m_lastSync;
    std::vector<uint8_t> m_lastDelayRequest;
    std::atomic<bool> m_running{true};
    std::atomic<bool> m_silent{false};
    std::atomic<int> m_delayRequests{0};
    std::atomic<int> m_requests{0};
    std::thread m_thread;
};

} // namespace PTPTest
