#include "engine/OvProcessClock.h"

#include "clock/OvSyncClock.h"
#include "engine/CPlayStatusEvent.h"
#include "engine/HardClock.h"
#include "engine/PTPClock.h"
#include "ovconfig/OvConfiger.h"

#include <atomic>
#include <chrono>
#include <mutex>

namespace {
// Code of the event posted when the hard clock failed and the network clock took over.
constexpr int32_t kClockSwitchedEvent = 19;

struct ProcessClocks {
    std::mutex mutex;
    int users = 0;
    std::atomic<HardClock*> hard{nullptr};
    std::atomic<PTPClock*> network{nullptr};
    std::atomic<int32_t> useNetwork{1};
};

// The station secret that authenticates the network play clock; a secret
// setting, so it is never listed for peers or written to the log.
const QString kStationSecretKey = QStringLiteral("StationSecret");

std::string stationSecret()
{
    OvConfiger* settings = OvConfiger::instance();
    if (!settings)
        return std::string();
    settings->setSecret(kStationSecretKey);
    return settings->stringValue(kStationSecretKey).toStdString();
}

ProcessClocks& processClocks()
{
    static ProcessClocks* clocks = new ProcessClocks;  // read by threads still running at exit
    return *clocks;
}

// Lends the process clock to the program's synchronised clock.
class ProcessClockSource final : public OvClockSource {
public:
    bool clockTime(qint64* msecsSinceEpoch) override
    {
        if (!processClocks().network.load())
            return false;
        const int64_t t = ReadProcessClock(nullptr);
        if (t < 0)
            return false;
        *msecsSinceEpoch = t;
        return true;
    }
};
} // namespace

IBaseClock* GetBaseClock(bool network)
{
    ProcessClocks& clocks = processClocks();
    if (network)
        return clocks.network.load();
    return clocks.hard.load();
}

PTPClock* GetNetworkClock()
{
    return processClocks().network.load();
}

int64_t ReadProcessClock(int64_t* jump)
{
    ProcessClocks& clocks = processClocks();
    const bool network = clocks.useNetwork.load() != 0;
    IBaseClock* clock = GetBaseClock(network);
    int64_t t;
    if (clock) {
        t = clock->GetTime();
    } else {
        // No player yet: the machine's own clock.
        t = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::system_clock::now().time_since_epoch()).count();
    }
    if (t == -1 && !network) {
        CPlayStatusEvent::post(kClockSwitchedEvent, STATUS_KIND_CLOCK, 0, 0);
        clocks.useNetwork.store(1);
    }
    if (jump && network) {
        if (PTPClock* ptp = clocks.network.load()) {
            const int64_t taken = ptp->TakeClockJump();
            if (taken != 0)
                *jump = taken;
        }
    }
    return t;
}

bool IsProcessClockSynced()
{
    ProcessClocks& clocks = processClocks();
    if (clocks.useNetwork.load() == 0)
        return false;
    PTPClock* ptp = clocks.network.load();
    return ptp && ptp->IsSynced();
}

void SetProcessClockSource(int32_t useNetwork)
{
    processClocks().useNetwork.store(useNetwork);
}

int32_t GetProcessClockSource()
{
    return processClocks().useNetwork.load();
}

void CreateProcessClocks()
{
    ProcessClocks& clocks = processClocks();
    std::lock_guard<std::mutex> lock(clocks.mutex);
    if (clocks.users++ > 0)
        return;
    clocks.hard.store(new HardClock());
    auto* network = new PTPClock();
    network->SetSecretSource(stationSecret);
    clocks.network.store(network);
    clocks.useNetwork.store(1);
    OvSyncClock::setClockSource(std::make_shared<ProcessClockSource>());
}

void DestroyProcessClocks()
{
    ProcessClocks& clocks = processClocks();
    std::lock_guard<std::mutex> lock(clocks.mutex);
    if (clocks.users == 0 || --clocks.users > 0)
        return;
    OvSyncClock::setClockSource(nullptr);
    delete clocks.network.exchange(nullptr);
    delete clocks.hard.exchange(nullptr);
}
