#pragma once
// The machine's load as protocols report it: CPU load, a reading nobody
// samples (always 0), GPU load and memory load, each in percent. It samples
// once at once, again a second later (a CPU load needs two reads of the
// counters) and then every 60 s; the readings are read under its lock.
#include <QMutex>
#include <QObject>
#include <QTimer>

#include <array>
#include <functional>

class OvRcConsumptionDetector : public QObject
{
    Q_OBJECT
public:
    // The sampler gives CPU, GPU and memory load in percent, -1 where the
    // machine does not tell (reported as 0).
    using Sampler = std::function<std::array<int, 3>()>;

    explicit OvRcConsumptionDetector(Sampler sampler, QObject *parent = nullptr, int intervalMs = 60000);

    std::array<int, 4> readings() const;
    void sample();

private:
    Sampler m_sampler;
    QTimer m_timer;
    mutable QMutex m_lock;
    std::array<int, 4> m_readings{{0, 0, 0, 0}};
};
