#include "engine/PTPClock.h"

#include "engine/PTPMessage.h"
#include "engine/PTPTimeBase.h"
#include "engine/PlayerCoreLog.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <thread>

struct PTPClock::Exchange {
    bool server = false;
    int socket = -1;
    int wakeFd = -1;  // written once to end the thread; only this process can
    std::atomic<bool> running{false};
    uint64_t identity = 0;
    uint16_t port = 0;
    std::thread thread;

    ~Exchange()
    {
        if (socket >= 0)
            ::close(socket);
        if (wakeFd >= 0)
            ::close(wakeFd);
    }
};

namespace {
enum PtpWait { PTP_WAIT_READY, PTP_WAIT_TIMEOUT, PTP_WAIT_STOP, PTP_WAIT_ERROR };

// Waits until the socket has a datagram, the wake-up fires or timeoutMs pass
// (a negative time-out waits without limit).
PtpWait ptpWait(int socket, int wakeFd, int timeoutMs)
{
    pollfd fds[2] = {{wakeFd, POLLIN, 0}, {socket, POLLIN, 0}};
    const nfds_t count = socket >= 0 ? 2 : 1;
    for (;;) {
        const int r = ::poll(fds, count, timeoutMs);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return PTP_WAIT_ERROR;
        if (r == 0)
            return PTP_WAIT_TIMEOUT;
        if (fds[0].revents)
            return PTP_WAIT_STOP;
        return PTP_WAIT_READY;
    }
}

// Names under the reserved ".invalid" domain never resolve (RFC 6761): refuse
// them here so that no look-up leaves the machine.
bool ptpReservedInvalidName(const std::string& host)
{
    static const std::string suffix = ".invalid";
    std::string lower(host);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    while (!lower.empty() && lower.back() == '.')
        lower.pop_back();
    return lower == "invalid"
        || (lower.size() > suffix.size() && lower.compare(lower.size() - suffix.size(), suffix.size(), suffix) == 0);
}

bool ptpResolve(const std::string& host, uint16_t port, sockaddr_in* out)
{
    std::memset(out, 0, sizeof *out);
    out->sin_family = AF_INET;
    out->sin_port = htons(port);
    if (host.empty() || ptpReservedInvalidName(host))
        return false;
    if (::inet_pton(AF_INET, host.c_str(), &out->sin_addr) == 1)
        return true;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found)
        return false;
    out->sin_addr = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
    ::freeaddrinfo(found);
    return true;
}

void ptpSend(int socket, const PTPMessage& message, const sockaddr_in* to)
{
    uint8_t buffer[PTPMessage::kMaxSize];
    const size_t size = message.Encode(buffer, sizeof buffer);
    if (to)
        ::sendto(socket, buffer, size, 0, reinterpret_cast<const sockaddr*>(to), sizeof *to);
    else
        ::send(socket, buffer, size, 0);
}
} // namespace

PTPClock::PTPClock() = default;

PTPClock::~PTPClock()
{
    std::lock_guard<std::mutex> restart(m_restartLock);
    stopExchange(std::move(m_exchange));
}

int64_t PTPClock::GetTime()
{
    std::lock_guard<std::mutex> lock(m_lock);
    const int64_t offset = AppliedOffsetNs();
    const PTPTimestamp t = PTPTimeBase::ReadNetworkTime(offset);
    if (m_mode == MODE_SLAVE && m_resyncPending && SampleCount() > 0) {
        m_resyncPending = false;
        m_pendingJump = (m_lastOffset - offset) / 1000000;
    }
    m_lastOffset = offset;
    return static_cast<int64_t>(t.seconds) * 1000 + (static_cast<int64_t>(t.nanoseconds) + 500000) / 1000000
        + m_manualOffset;
}

int64_t PTPClock::TakeClockJump()
{
    std::lock_guard<std::mutex> lock(m_lock);
    const int64_t jump = m_pendingJump;
    m_pendingJump = 0;
    return jump;
}

bool PTPClock::IsSynced()
{
    const int mode = Mode();
    if (mode == MODE_MASTER)
        return true;
    return mode == MODE_SLAVE && SampleCount() > 0;
}

void PTPClock::SetRunMode(int mode, const std::string& address, int port)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        PlayerCoreLog::debugLog("PTP Server SetRunMode ,ip=%s, port=%d, mode=%d, _ip=%s, _port=%d, _mode=%d",
                                address.c_str(), port, mode, m_address.c_str(), m_port, m_mode);
        if (mode == m_mode && address == m_address && port == m_port)
            return;
        m_address = address;
        m_port = port;
        m_resyncPending = m_mode == MODE_SLAVE && mode == MODE_SLAVE;
        m_pendingJump = 0;
        m_mode = mode;
    }
    restart();
}

void PTPClock::SetMasterAddress(const std::string& address, int port)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (address == m_address && port == m_port)
            return;
        m_address = address;
        m_port = port;
    }
    restart();
}

void PTPClock::SetManualOffset(int64_t ms)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_manualOffset = ms;
}

int PTPClock::Mode() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_mode;
}

int PTPClock::ErrorCode() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_errorCode;
}

std::string PTPClock::Address() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_address;
}

int PTPClock::Port() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_port;
}

int64_t PTPClock::AppliedOffsetNs() const
{
    std::lock_guard<std::mutex> lock(m_offsetLock);
    return m_appliedOffset;
}

int64_t PTPClock::RawOffsetNs() const
{
    std::lock_guard<std::mutex> lock(m_offsetLock);
    return m_rawOffset;
}

int64_t PTPClock::PathDelayNs() const
{
    std::lock_guard<std::mutex> lock(m_offsetLock);
    return m_pathDelay;
}

size_t PTPClock::SampleCount() const
{
    std::lock_guard<std::mutex> lock(m_offsetLock);
    return m_filter.Count();
}

bool PTPClock::ExchangeRunning() const
{
    std::lock_guard<std::mutex> restart(const_cast<std::mutex&>(m_restartLock));
    return m_exchange && m_exchange->running.load();
}

// ---- restart ----------------------------------------------------------------------------

void PTPClock::restart()
{
    std::lock_guard<std::mutex> restartGuard(m_restartLock);
    // The old exchange ends outside the clock lock, so time reads go on meanwhile.
    stopExchange(std::move(m_exchange));
    {
        std::lock_guard<std::mutex> offsets(m_offsetLock);
        m_filter.Clear();
    }
    int mode;
    std::string address;
    int port;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        mode = m_mode;
        address = m_address;
        port = m_port;
    }
    if (address.empty() || port == 0)
        return;  // keeps the previous error code
    int error = ERROR_NONE;
    if (mode == MODE_MASTER)
        error = startServer(address, port, &m_exchange);
    else if (mode == MODE_SLAVE)
        error = startClient(address, port, &m_exchange);
    std::lock_guard<std::mutex> lock(m_lock);
    m_errorCode = error;
}

void PTPClock::stopExchange(std::unique_ptr<Exchange> exchange)
{
    if (!exchange)
        return;
    if (exchange->server)
        PlayerCoreLog::debugLog("PTP Server StopServer , port=%d", exchange->port);
    exchange->running.store(false);
    const uint64_t one = 1;
    if (::write(exchange->wakeFd, &one, sizeof one) != static_cast<ssize_t>(sizeof one))
        PlayerCoreLog::debugLog("PTP exchange wake-up failed, err = %d", errno);
    if (exchange->thread.joinable())
        exchange->thread.join();
    if (exchange->server) {
        const int port = exchange->port;
        const int closed = ::close(exchange->socket);
        exchange->socket = -1;
        if (closed != 0)
            PlayerCoreLog::debugLog("PTP Server close socket failed ,port=%d, err = %d", port, errno);
        else
            PlayerCoreLog::debugLog("PTP Server has stop successfully , port=%d", port);
        PlayerCoreLog::debugLog("PTP Server StopServer return , port=%d", port);
    }
}

int PTPClock::startServer(const std::string& address, int port, std::unique_ptr<Exchange>* out)
{
    PlayerCoreLog::debugLog("PTP Run In Master Mode, Address=%s:%d", address.c_str(), port);
    PlayerCoreLog::debugLog("PTP Server StartServer ,port=%d", port);
    std::random_device random;
    m_identity = (uint64_t(random()) << 32) | random();
    auto exchange = std::make_unique<Exchange>();
    exchange->server = true;
    exchange->socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (exchange->socket < 0) {
        PlayerCoreLog::debugLog("PTP Server create socket failed , err=%d", errno);
        return ERROR_SOCKET;
    }
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_addr.s_addr = htonl(INADDR_ANY);
    any.sin_port = htons(static_cast<uint16_t>(port));
    if (::bind(exchange->socket, reinterpret_cast<sockaddr*>(&any), sizeof any) != 0) {
        PlayerCoreLog::debugLog("PTP Server create socket failed , err=%d", errno);
        return ERROR_BIND;
    }
    exchange->wakeFd = ::eventfd(0, EFD_CLOEXEC);
    if (exchange->wakeFd < 0)
        return ERROR_SOCKET;
    exchange->identity = m_identity;
    exchange->port = static_cast<uint16_t>(port);
    m_serverPort = exchange->port;
    exchange->running.store(true);
    Exchange* raw = exchange.get();
    exchange->thread = std::thread([this, raw] { serverLoop(raw); });
    *out = std::move(exchange);
    return ERROR_NONE;
}

int PTPClock::startClient(const std::string& address, int port, std::unique_ptr<Exchange>* out)
{
    PlayerCoreLog::debugLog("PTP Run In SALVE Mode, MasterAddress=%s:%d", address.c_str(), port);
    sockaddr_in master{};
    if (!ptpResolve(address, static_cast<uint16_t>(port), &master))
        return ERROR_UNRESOLVED;
    auto exchange = std::make_unique<Exchange>();
    exchange->socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (exchange->socket < 0)
        return ERROR_SOCKET;
    if (::connect(exchange->socket, reinterpret_cast<sockaddr*>(&master), sizeof master) != 0)
        return ERROR_CONNECT;
    exchange->wakeFd = ::eventfd(0, EFD_CLOEXEC);
    if (exchange->wakeFd < 0)
        return ERROR_SOCKET;
    exchange->identity = m_identity;
    exchange->port = m_serverPort;
    exchange->running.store(true);
    {
        std::lock_guard<std::mutex> offsets(m_offsetLock);
        m_filter.Clear();
    }
    Exchange* raw = exchange.get();
    exchange->thread = std::thread([this, raw] { clientLoop(raw); });
    *out = std::move(exchange);
    return ERROR_NONE;
}

// ---- server -----------------------------------------------------------------------------

void PTPClock::serverLoop(Exchange* exchange)
{
    PlayerCoreLog::debugLog("PTP Server thread has running %d", exchange->port);
    uint8_t buffer[512];
    while (exchange->running.load()) {
        const PtpWait wait = ptpWait(exchange->socket, exchange->wakeFd, -1);
        if (wait == PTP_WAIT_STOP)
            break;
        sockaddr_in from{};
        socklen_t fromSize = sizeof from;
        const ssize_t size = wait == PTP_WAIT_READY
            ? ::recvfrom(exchange->socket, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &fromSize)
            : -1;
        if (size < 0) {
            if (ptpWait(-1, exchange->wakeFd, kReceiveTimeoutMs) == PTP_WAIT_STOP)
                break;
            continue;
        }
        const PTPTimestamp received = PTPTimeBase::ReadNetworkTime(AppliedOffsetNs());
        PTPMessage request;
        if (!PTPMessage::Decode(buffer, static_cast<size_t>(size), &request))
            continue;
        PTPMessage reply;
        reply.correction = PTPTimeBase::Frequency();
        reply.clockIdentity = exchange->identity;
        reply.portNumber = exchange->port;
        reply.sequenceId = request.sequenceId;
        if (request.type == PTPMessage::SYNC) {
            reply.type = PTPMessage::SYNC;
            reply.flags = PTPMessage::kTwoStepFlag;
            reply.control = PTPMessage::CONTROL_SYNC;
            reply.timestamp = PTPTimeBase::ReadNetworkTime(AppliedOffsetNs());
            ptpSend(exchange->socket, reply, &from);
            reply.type = PTPMessage::FOLLOW_UP;
            reply.flags = 0;
            reply.control = PTPMessage::CONTROL_FOLLOW_UP;
            reply.timestamp = PTPTimeBase::ReadNetworkTime(AppliedOffsetNs());
            ptpSend(exchange->socket, reply, &from);
        } else if (request.type == PTPMessage::DELAY_REQ) {
            reply.type = PTPMessage::DELAY_RESP;
            reply.domain = request.domain;
            reply.control = PTPMessage::CONTROL_DELAY_RESP;
            reply.timestamp = received;
            reply.requestingIdentity = request.clockIdentity;
            reply.requestingPort = request.portNumber;
            ptpSend(exchange->socket, reply, &from);
        }
    }
    PlayerCoreLog::debugLog("PTP Server thread will return %d", exchange->port);
}

// ---- client -----------------------------------------------------------------------------

int PTPClock::sleepLengthMs() const
{
    std::lock_guard<std::mutex> lock(m_offsetLock);
    return m_filter.Full() ? kReceiveTimeoutMs : kReceiveTimeoutMs / 10;
}

void PTPClock::storeSample(int64_t rawOffsetNs, int64_t pathDelayNs)
{
    std::lock_guard<std::mutex> lock(m_offsetLock);
    m_pathDelay = pathDelayNs;
    if (!m_filter.Full() || pathDelayNs < kDelayLimitNs)
        m_appliedOffset = m_filter.Push(rawOffsetNs);
    m_rawOffset = rawOffsetNs;
}

void PTPClock::clientLoop(Exchange* exchange)
{
    std::mt19937 random(std::random_device{}());
    uint16_t sequence = static_cast<uint16_t>(random());
    bool requestNeeded = true;
    while (exchange->running.load()) {
        if (!clientExchange(exchange, &sequence, &requestNeeded))
            break;
    }
}

// One pass of the exchange; false when the thread is told to stop.
bool PTPClock::clientExchange(Exchange* exchange, uint16_t* sequence, bool* requestNeeded)
{
    auto sleepStep = [&] { return ptpWait(-1, exchange->wakeFd, sleepLengthMs()) != PTP_WAIT_STOP; };
    uint8_t buffer[512];
    // Receives one message within the time-out: 1 read, 0 time-out, -1 stop.
    auto receive = [&](PTPMessage* message, PTPTimestamp* at, bool* valid) {
        const PtpWait wait = ptpWait(exchange->socket, exchange->wakeFd, kReceiveTimeoutMs);
        if (wait == PTP_WAIT_STOP)
            return -1;
        if (wait != PTP_WAIT_READY)
            return 0;
        const ssize_t size = ::recv(exchange->socket, buffer, sizeof buffer, 0);
        *at = PTPTimeBase::ReadNetworkTime(0);
        *valid = size > 0 && PTPMessage::Decode(buffer, static_cast<size_t>(size), message);
        return size < 0 ? 0 : 1;
    };
    PTPMessage out;
    out.correction = PTPTimeBase::Frequency();
    out.clockIdentity = exchange->identity;
    out.portNumber = exchange->port;

    if (*requestNeeded) {
        out.type = PTPMessage::SYNC;
        out.flags = PTPMessage::kTwoStepFlag;
        out.control = PTPMessage::CONTROL_SYNC;
        out.sequenceId = *sequence;
        out.timestamp = PTPTimeBase::ReadNetworkTime(0);
        ptpSend(exchange->socket, out, nullptr);
    }
    PTPMessage sync;
    PTPTimestamp receivedAt;
    bool valid = false;
    int r = receive(&sync, &receivedAt, &valid);
    if (r < 0)
        return false;
    if (r == 0) {
        ++*sequence;
        *requestNeeded = true;
        return sleepStep();
    }
    if (!valid || sync.type != PTPMessage::SYNC || sync.sequenceId != *sequence) {
        *requestNeeded = false;
        return sleepStep();
    }
    {
        std::lock_guard<std::mutex> lock(m_offsetLock);
        if (sync.clockIdentity != m_masterIdentity) {
            m_filter.Clear();
            m_masterIdentity = sync.clockIdentity;
        }
    }
    PTPMessage followUp;
    PTPTimestamp unused;
    r = receive(&followUp, &unused, &valid);
    if (r < 0)
        return false;
    if (r == 0) {
        ++*sequence;
        *requestNeeded = true;
        return true;
    }
    if (!valid || followUp.type != PTPMessage::FOLLOW_UP || followUp.sequenceId != *sequence) {
        *requestNeeded = false;
        return sleepStep();
    }
    ++*sequence;
    out.type = PTPMessage::DELAY_REQ;
    out.flags = 0;
    out.control = PTPMessage::CONTROL_DELAY_REQ;
    out.sequenceId = *sequence;
    out.timestamp = PTPTimeBase::ReadNetworkTime(0);
    ptpSend(exchange->socket, out, nullptr);
    const PTPTimestamp sentAt = PTPTimeBase::ReadNetworkTime(0);
    PTPMessage response;
    r = receive(&response, &unused, &valid);
    if (r < 0)
        return false;
    if (r == 0) {
        ++*sequence;
        *requestNeeded = true;
        return true;
    }
    if (!valid || response.type != PTPMessage::DELAY_RESP || response.sequenceId != *sequence) {
        *requestNeeded = false;
        return sleepStep();
    }
    const int64_t g = receivedAt.TotalNs() - followUp.timestamp.TotalNs();
    const int64_t l = response.timestamp.TotalNs() - sentAt.TotalNs();
    storeSample((g - l) / 2, (g + l) / 2);
    ++*sequence;
    *requestNeeded = true;
    for (int i = 0; i < 4; ++i)
        if (!exchange->running.load() || !sleepStep())
            return false;
    return true;
}

// ---- statistics -------------------------------------------------------------------------

std::string PTPClock::WriteStatistics()
{
    int mode;
    int64_t manual;
    std::string address;
    int port;
    int error;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        mode = m_mode;
        manual = m_manualOffset;
        address = m_address;
        port = m_port;
        error = m_errorCode;
    }
    char line[512];
    std::string text = "\r\n";
    auto add = [&](const char* format, auto... args) {
        std::snprintf(line, sizeof line, format, args...);
        text += line;
    };
    add("%-15s = %s\r\n", "ClockMode", mode == MODE_SLAVE ? "salve" : mode == MODE_MASTER ? "master" : "standalone");
    if (manual != 0)
        add("%-15s = %lld\r\n", "SetClockOffset", static_cast<long long>(manual));
    if (mode == MODE_SLAVE) {
        const bool synced = IsSynced();
        add("%-15s = %s:%d(%d)\r\n", "MasterClock", address.c_str(), port, synced ? 1 : 0);
        if (synced) {
            std::lock_guard<std::mutex> lock(m_offsetLock);
            add("%-15s = %.3f ms\r\n", "ClockDiff", m_appliedOffset / 1e6);
            add("%-15s = %.3f ms/%.3f ms\r\n", "Offset/Delay", m_rawOffset / 1e6, m_pathDelay / 1e6);
        }
    }
    if (error != 0)
        add("%-15s = %d\r\n", "ClockErr", error);
    text += "\r\n";
    return text;
}
