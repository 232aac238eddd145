#include "engine/PTPClock.h"

#include "engine/PTPAuthentication.h"
#include "engine/PTPDatagram.h"
#include "engine/PTPReceive.h"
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
    sockaddr_in bound{};  // the server's own address
    PTPAuthentication auth;
    bool rejectionLogged = false;
    bool rangeLogged = false;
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

bool ptpIsLoopback(const sockaddr_in& address)
{
    return (ntohl(address.sin_addr.s_addr) >> 24) == 127;
}

std::string ptpAddressText(const sockaddr_in& address)
{
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    return text;
}

uint32_t ptpChallenge(const PTPAuthentication& auth)
{
    return auth.Enabled() ? static_cast<uint32_t>(std::random_device{}()) : 0;
}

uint64_t ptpNewIdentity()
{
    std::random_device random;
    return (uint64_t(random()) << 32) | random();
}

void ptpSend(int socket, const PTPAuthentication& auth, const PTPDatagram& datagram,
             PTPAuthentication::Direction direction, const sockaddr_in* to)
{
    uint8_t buffer[PTPDatagram::kMaxSize];
    const size_t size = datagram.Write(auth, direction, buffer, sizeof buffer);
    if (size == 0)
        return;
    if (to)
        ::sendto(socket, buffer, size, MSG_DONTWAIT, reinterpret_cast<const sockaddr*>(to), sizeof *to);
    else
        ::send(socket, buffer, size, MSG_DONTWAIT);
}

// Without kernel stamps the clock still runs, on stamps taken at the read.
void ptpEnableArrivalStamps(int socket)
{
    if (!PTPReceive::EnableArrivalStamps(socket))
        PlayerCoreLog::debugLog("PTP receive time stamps from the kernel refused, err = %d; stamping at the read",
                                errno);
}

int64_t ptpMillisecondsLeft(std::chrono::steady_clock::time_point deadline)
{
    const auto left = deadline - std::chrono::steady_clock::now();
    return std::chrono::ceil<std::chrono::milliseconds>(left).count();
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

std::chrono::milliseconds PTPClock::SampleMaxAge(bool filterFull)
{
    // One interval: the sleeps between exchanges and the three answers'
    // time-outs. Two of them let one lost exchange pass.
    const int sleep = filterFull ? kReceiveTimeoutMs : kReceiveTimeoutMs / 10;
    return std::chrono::milliseconds(2 * (kSleepsBetweenExchanges * sleep + 3 * kReceiveTimeoutMs));
}

bool PTPClock::IsSynced()
{
    const int mode = Mode();
    if (mode == MODE_MASTER)
        return true;
    if (mode != MODE_SLAVE)
        return false;
    std::lock_guard<std::mutex> lock(m_offsetLock);
    return !m_filter.Empty()
        && std::chrono::steady_clock::now() - m_lastSampleAt <= SampleMaxAge(m_filter.Full());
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

void PTPClock::SetSecretSource(SecretSource source)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_secretSource = std::move(source);
}

void PTPClock::SetStationSecret(const std::string& secret)
{
    SetSecretSource([secret] { return secret; });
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
    SecretSource secretSource;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        mode = m_mode;
        address = m_address;
        port = m_port;
        secretSource = m_secretSource;
    }
    if (address.empty() || port == 0)
        return;  // keeps the previous error code
    int error = ERROR_NONE;
    if (mode == MODE_MASTER || mode == MODE_SLAVE) {
        const PTPAuthentication auth(secretSource ? secretSource() : std::string());
        error = mode == MODE_MASTER ? startServer(address, port, auth, &m_exchange)
                                    : startClient(address, port, auth, &m_exchange);
    }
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

int PTPClock::startServer(const std::string& address, int port, const PTPAuthentication& auth,
                          std::unique_ptr<Exchange>* out)
{
    PlayerCoreLog::debugLog("PTP Run In Master Mode, Address=%s:%d", address.c_str(), port);
    PlayerCoreLog::debugLog("PTP Server StartServer ,port=%d", port);
    m_identity = ptpNewIdentity();
    sockaddr_in local{};
    if (!ptpResolve(address, static_cast<uint16_t>(port), &local)) {
        PlayerCoreLog::debugLog("PTP Server cannot resolve its address %s", address.c_str());
        return ERROR_UNRESOLVED;
    }
    if (!auth.Enabled() && !ptpIsLoopback(local)) {
        // Without the station secret the clock is not opened to the network.
        PlayerCoreLog::debugLog("PTP Server serves only 127.0.0.1:%d until a station secret is set", port);
        local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    }
    auto exchange = std::make_unique<Exchange>();
    exchange->server = true;
    exchange->auth = auth;
    exchange->socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (exchange->socket < 0) {
        PlayerCoreLog::debugLog("PTP Server create socket failed , err=%d", errno);
        return ERROR_SOCKET;
    }
    if (::bind(exchange->socket, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        PlayerCoreLog::debugLog("PTP Server create socket failed , err=%d", errno);
        return ERROR_BIND;
    }
    exchange->bound = local;
    ptpEnableArrivalStamps(exchange->socket);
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

int PTPClock::startClient(const std::string& address, int port, const PTPAuthentication& auth,
                          std::unique_ptr<Exchange>* out)
{
    PlayerCoreLog::debugLog("PTP Run In SALVE Mode, MasterAddress=%s:%d", address.c_str(), port);
    sockaddr_in master{};
    if (!ptpResolve(address, static_cast<uint16_t>(port), &master))
        return ERROR_UNRESOLVED;
    if (!auth.Enabled() && !ptpIsLoopback(master)) {
        PlayerCoreLog::debugLog("PTP master %s:%d refused: a master on another machine needs the station secret",
                                address.c_str(), port);
        return ERROR_NO_SECRET;
    }
    auto exchange = std::make_unique<Exchange>();
    exchange->auth = auth;
    exchange->socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (exchange->socket < 0)
        return ERROR_SOCKET;
    if (::connect(exchange->socket, reinterpret_cast<sockaddr*>(&master), sizeof master) != 0)
        return ERROR_CONNECT;
    ptpEnableArrivalStamps(exchange->socket);
    exchange->wakeFd = ::eventfd(0, EFD_CLOEXEC);
    if (exchange->wakeFd < 0)
        return ERROR_SOCKET;
    if (m_identity == 0)
        m_identity = ptpNewIdentity();  // never a master yet: an identity of its own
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
        bool failed = wait != PTP_WAIT_READY;
        // Every datagram that waits is handled before the next wait, so a
        // flood never leaves the real requests queued behind it.
        while (!failed && exchange->running.load()) {
            sockaddr_in from{};
            PTPTimestamp received;
            const ssize_t size
                = PTPReceive::Read(exchange->socket, buffer, sizeof buffer, &from, AppliedOffsetNs(), &received);
            if (size >= 0) {
                serveDatagram(exchange, buffer, static_cast<size_t>(size), from, received);
                continue;
            }
            if (errno == EINTR)
                continue;
            failed = errno != EAGAIN && errno != EWOULDBLOCK;
            break;
        }
        if (failed && ptpWait(-1, exchange->wakeFd, kReceiveTimeoutMs) == PTP_WAIT_STOP)
            break;
    }
    PlayerCoreLog::debugLog("PTP Server thread will return %d", exchange->port);
}

void PTPClock::serveDatagram(Exchange* exchange, const uint8_t* data, size_t size, const sockaddr_in& from,
                             const PTPTimestamp& received)
{
    // Our own answers never count as requests, whoever sent them back to us:
    // answering them would feed the server its own output for ever.
    const bool ownSocket = from.sin_port == exchange->bound.sin_port
        && (exchange->bound.sin_addr.s_addr == htonl(INADDR_ANY)
            || from.sin_addr.s_addr == exchange->bound.sin_addr.s_addr);
    if (ownSocket)
        return;
    PTPDatagram request;
    if (!PTPDatagram::Read(data, size, exchange->auth, PTPAuthentication::REQUEST, &request)) {
        if (exchange->auth.Enabled() && !exchange->rejectionLogged) {
            exchange->rejectionLogged = true;
            PlayerCoreLog::debugLog("PTP Server dropped a request without valid authentication from %s:%d",
                                    ptpAddressText(from).c_str(), ntohs(from.sin_port));
        }
        return;
    }
    if (request.message.clockIdentity == exchange->identity)
        return;
    PTPDatagram reply;
    reply.challenge = request.challenge;
    PTPMessage& m = reply.message;
    m.correction = PTPTimeBase::Frequency();
    m.clockIdentity = exchange->identity;
    m.portNumber = exchange->port;
    m.sequenceId = request.message.sequenceId;
    if (request.message.type == PTPMessage::SYNC) {
        m.type = PTPMessage::SYNC;
        m.flags = PTPMessage::kTwoStepFlag;
        m.control = PTPMessage::CONTROL_SYNC;
        m.timestamp = PTPTimeBase::ReadNetworkTime(AppliedOffsetNs());
        ptpSend(exchange->socket, exchange->auth, reply, PTPAuthentication::ANSWER, &from);
        m.type = PTPMessage::FOLLOW_UP;
        m.flags = 0;
        m.control = PTPMessage::CONTROL_FOLLOW_UP;
        m.timestamp = PTPTimeBase::ReadNetworkTime(AppliedOffsetNs());
        ptpSend(exchange->socket, exchange->auth, reply, PTPAuthentication::ANSWER, &from);
    } else if (request.message.type == PTPMessage::DELAY_REQ) {
        m.type = PTPMessage::DELAY_RESP;
        m.domain = request.message.domain;
        m.control = PTPMessage::CONTROL_DELAY_RESP;
        m.timestamp = received;
        m.requestingIdentity = request.message.clockIdentity;
        m.requestingPort = request.message.portNumber;
        ptpSend(exchange->socket, exchange->auth, reply, PTPAuthentication::ANSWER, &from);
    }
}

// ---- client -----------------------------------------------------------------------------

int PTPClock::sleepLengthMs() const
{
    std::lock_guard<std::mutex> lock(m_offsetLock);
    return m_filter.Full() ? kReceiveTimeoutMs : kReceiveTimeoutMs / 10;
}

bool PTPClock::sleepStep(Exchange* exchange)
{
    return ptpWait(-1, exchange->wakeFd, sleepLengthMs()) != PTP_WAIT_STOP;
}

void PTPClock::storeSample(int64_t rawOffsetNs, int64_t pathDelayNs)
{
    std::lock_guard<std::mutex> lock(m_offsetLock);
    m_pathDelay = pathDelayNs;
    if (!m_filter.Full() || pathDelayNs < kDelayLimitNs) {
        m_appliedOffset = m_filter.Push(rawOffsetNs);
        m_lastSampleAt = std::chrono::steady_clock::now();
    }
    m_rawOffset = rawOffsetNs;
}

void PTPClock::noteMaster(uint64_t identity)
{
    std::lock_guard<std::mutex> lock(m_offsetLock);
    if (identity != m_masterIdentity) {
        m_filter.Clear();
        m_masterIdentity = identity;
    }
}

void PTPClock::clientLoop(Exchange* exchange)
{
    std::mt19937 random(std::random_device{}());
    uint16_t sequence = static_cast<uint16_t>(random());
    while (exchange->running.load()) {
        if (!clientExchange(exchange, &sequence))
            break;
    }
}

// Waits up to one receive time-out for the answer `expected` accepts, reading
// every datagram that arrives meanwhile (strays and junk are dropped without
// delay). 1 found, 0 time-out, -1 told to stop.
int PTPClock::receiveAnswer(Exchange* exchange, const std::function<bool(const PTPDatagram&)>& expected,
                            PTPDatagram* out, PTPTimestamp* receivedAt)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kReceiveTimeoutMs);
    uint8_t buffer[512];
    for (;;) {
        const int64_t left = ptpMillisecondsLeft(deadline);
        if (left <= 0)
            return 0;
        const PtpWait wait = ptpWait(exchange->socket, exchange->wakeFd, static_cast<int>(left));
        if (wait == PTP_WAIT_STOP)
            return -1;
        if (wait != PTP_WAIT_READY)
            return 0;
        for (;;) {
            PTPTimestamp at;
            const ssize_t size = PTPReceive::Read(exchange->socket, buffer, sizeof buffer, nullptr, 0, &at);
            if (size < 0 && errno == EINTR)
                continue;
            if (size < 0)
                break;  // drained, or an error the socket reported (an unreachable master)
            if (ptpMillisecondsLeft(deadline) < 0)
                return 0;  // a flood that never ends must not hold the exchange
            PTPDatagram answer;
            if (!PTPDatagram::Read(buffer, static_cast<size_t>(size), exchange->auth, PTPAuthentication::ANSWER,
                                   &answer)) {
                if (exchange->auth.Enabled() && !exchange->rejectionLogged) {
                    exchange->rejectionLogged = true;
                    PlayerCoreLog::debugLog("PTP dropped an answer without valid authentication");
                }
                continue;
            }
            if (answer.message.clockIdentity == exchange->identity || !expected(answer))
                continue;
            *out = answer;
            if (receivedAt)
                *receivedAt = at;
            return 1;
        }
    }
}

// One pass of the exchange; false when the thread is told to stop.
bool PTPClock::clientExchange(Exchange* exchange, uint16_t* sequence)
{
    PTPDatagram request;
    PTPMessage& out = request.message;
    out.correction = PTPTimeBase::Frequency();
    out.clockIdentity = exchange->identity;
    out.portNumber = exchange->port;
    out.type = PTPMessage::SYNC;
    out.flags = PTPMessage::kTwoStepFlag;
    out.control = PTPMessage::CONTROL_SYNC;
    out.sequenceId = *sequence;
    out.timestamp = PTPTimeBase::ReadNetworkTime(0);
    request.challenge = ptpChallenge(exchange->auth);
    ptpSend(exchange->socket, exchange->auth, request, PTPAuthentication::REQUEST, nullptr);

    auto answers = [&](uint8_t type) {
        return [type, &request](const PTPDatagram& d) {
            return d.message.type == type && d.message.sequenceId == request.message.sequenceId
                && d.challenge == request.challenge;
        };
    };
    PTPDatagram sync;
    PTPTimestamp receivedAt;
    int r = receiveAnswer(exchange, answers(PTPMessage::SYNC), &sync, &receivedAt);
    if (r <= 0) {
        ++*sequence;
        return r == 0 && sleepStep(exchange);
    }
    noteMaster(sync.message.clockIdentity);
    PTPDatagram followUp;
    r = receiveAnswer(exchange, answers(PTPMessage::FOLLOW_UP), &followUp, nullptr);
    ++*sequence;
    if (r <= 0)
        return r == 0;

    out.type = PTPMessage::DELAY_REQ;
    out.flags = 0;
    out.control = PTPMessage::CONTROL_DELAY_REQ;
    out.sequenceId = *sequence;
    out.timestamp = PTPTimeBase::ReadNetworkTime(0);
    request.challenge = ptpChallenge(exchange->auth);
    ptpSend(exchange->socket, exchange->auth, request, PTPAuthentication::REQUEST, nullptr);
    const PTPTimestamp sentAt = PTPTimeBase::ReadNetworkTime(0);
    PTPDatagram response;
    const auto forUs = answers(PTPMessage::DELAY_RESP);
    r = receiveAnswer(exchange,
                      [&](const PTPDatagram& d) {
                          return forUs(d) && d.message.requestingIdentity == exchange->identity
                              && d.message.requestingPort == exchange->port;
                      },
                      &response, nullptr);
    ++*sequence;
    if (r <= 0)
        return r == 0;

    int64_t g = 0, l = 0;
    if (PTPTimeBase::Span(receivedAt, followUp.message.timestamp, &g)
        && PTPTimeBase::Span(response.message.timestamp, sentAt, &l)) {
        storeSample((g - l) / 2, (g + l) / 2);
    } else if (!exchange->rangeLogged) {
        exchange->rangeLogged = true;
        PlayerCoreLog::debugLog("PTP dropped a sample: the master's time stamps are out of range");
    }
    for (int i = 0; i < kSleepsBetweenExchanges; ++i)
        if (!exchange->running.load() || !sleepStep(exchange))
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
