#pragma once
// The network play clock: a master answers time requests over UDP; a slave
// measures its offset to the master with a delay request-response exchange,
// filters the offsets and reads the master's time as its own clock minus the
// filtered offset. A standalone clock runs no exchange and reads its own time.
// It is the default process clock of the player core.
//
// Trust: with the station secret set, every message is authenticated
// (PTPAuthentication) and anything else is dropped. Without it the clock
// speaks only over the loopback address: a master serves 127.0.0.1 and a
// slave refuses a master elsewhere (ClockErr 9).
#include "engine/IBaseClock.h"
#include "engine/PTPOffsetFilter.h"
#include "engine/PTPTimeBase.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

class PTPAuthentication;
struct PTPDatagram;
struct sockaddr_in;

class PTPClock final : public IBaseClock {
public:
    enum Mode { MODE_NONE = -1, MODE_MASTER = 0, MODE_SLAVE = 1, MODE_STANDALONE = 2 };
    // Restart results, shown as "ClockErr".
    enum Error {
        ERROR_NONE = 0,
        ERROR_NO_NETWORK = 2,
        ERROR_SOCKET = 4,
        ERROR_BIND = 5,
        ERROR_UNRESOLVED = 7,
        ERROR_CONNECT = 8,
        ERROR_NO_SECRET = 9,  // a master off this machine needs the station secret
    };
    using SecretSource = std::function<std::string()>;

    static constexpr int kReceiveTimeoutMs = 500;
    static constexpr int kSleepsBetweenExchanges = 4;
    static constexpr int64_t kDelayLimitNs = 3000000;

    PTPClock();
    ~PTPClock() override;
    PTPClock(const PTPClock&) = delete;
    PTPClock& operator=(const PTPClock&) = delete;

    int64_t GetTime() override;
    int64_t TakeClockJump();
    // A master is synced; a slave while it holds samples and the newest is no
    // older than two sampling intervals with their time-outs.
    bool IsSynced();
    void SetRunMode(int mode, const std::string& address, int port);
    void SetMasterAddress(const std::string& address, int port);
    void SetManualOffset(int64_t ms);
    // Where the station secret comes from; read at every restart.
    void SetSecretSource(SecretSource source);
    void SetStationSecret(const std::string& secret);
    // The clock block of the engine's statistics report.
    std::string WriteStatistics();

    int Mode() const;
    int ErrorCode() const;
    std::string Address() const;
    int Port() const;
    int64_t AppliedOffsetNs() const;
    int64_t RawOffsetNs() const;
    int64_t PathDelayNs() const;
    size_t SampleCount() const;
    // True while an exchange thread (server or client) runs.
    bool ExchangeRunning() const;
    // The longest a slave's newest sample may age while it counts as synced.
    static std::chrono::milliseconds SampleMaxAge(bool filterFull);

private:
    struct Exchange;

    void restart();
    int startServer(const std::string& address, int port, const PTPAuthentication& auth,
                    std::unique_ptr<Exchange>* out);
    int startClient(const std::string& address, int port, const PTPAuthentication& auth,
                    std::unique_ptr<Exchange>* out);
    void stopExchange(std::unique_ptr<Exchange> exchange);
    void serverLoop(Exchange* exchange);
    void serveDatagram(Exchange* exchange, const uint8_t* data, size_t size, const sockaddr_in& from,
                       const PTPTimestamp& received);
    void clientLoop(Exchange* exchange);
    bool clientExchange(Exchange* exchange, uint16_t* sequence);
    int receiveAnswer(Exchange* exchange, const std::function<bool(const PTPDatagram&)>& expected, PTPDatagram* out,
                      PTPTimestamp* receivedAt);
    bool sleepStep(Exchange* exchange);
    void noteMaster(uint64_t identity);
    void storeSample(int64_t rawOffsetNs, int64_t pathDelayNs);
    int sleepLengthMs() const;

    // Clock lock: mode, address, port, jump state, error code, manual offset, secret source.
    mutable std::mutex m_lock;
    int m_mode = MODE_NONE;
    std::string m_address;
    int m_port = 0;
    bool m_resyncPending = false;
    int64_t m_pendingJump = 0;
    int64_t m_lastOffset = 0;
    int m_errorCode = ERROR_NONE;
    int64_t m_manualOffset = 0;
    SecretSource m_secretSource;

    // Serialises restarts; the clock lock is not held while an old exchange ends.
    std::mutex m_restartLock;
    std::unique_ptr<Exchange> m_exchange;  // under m_restartLock
    uint64_t m_identity = 0;               // made for master mode, used by the client
    uint16_t m_serverPort = 0;

    // The exchange results, shared with the exchange thread.
    mutable std::mutex m_offsetLock;
    PTPOffsetFilter m_filter;
    int64_t m_appliedOffset = 0;
    int64_t m_rawOffset = 0;
    int64_t m_pathDelay = 0;
    uint64_t m_masterIdentity = 0;
    std::chrono::steady_clock::time_point m_lastSampleAt;
};
