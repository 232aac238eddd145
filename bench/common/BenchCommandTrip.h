#pragma once
// What the command benches share: one connected pair of sockets on 127.0.0.1
// (frames are a 32-bit length and the bytes), and the anchor's form of a
// pack: its name, values and children written and read by Qt's data stream
// alone, as the data-pack bench's anchor does.
#include "datapack/OvDataPack.h"

#include <QDataStream>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

#include <sys/resource.h>

namespace BenchCommandTrip {

struct Figures
{
    double perSecond = 0;
    double p99Us = 0;
    // Trips per second of the calling thread's CPU time: steadier than the
    // wall clock on a machine other work shares.
    double perCpuSecond = 0;
};

inline double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// With OV_BENCH_TRIPS set, each measured run prints its trips in order: the
// microseconds and the calling thread's minor page faults of each, to tell
// a few slow trips (fresh memory, a table growing) from a slow whole. The
// faults are counted outside the timed span of a trip.
class TripLog
{
public:
    TripLog() : m_on(qEnvironmentVariableIsSet("OV_BENCH_TRIPS")) {}
    void begin()
    {
        if (m_on)
            m_faultsBefore = minorFaults();
    }
    void end()
    {
        if (m_on)
            m_faults.push_back(minorFaults() - m_faultsBefore);
    }
    void print(const std::vector<double> &micros) const
    {
        if (!m_on)
            return;
        std::printf("trips (us/faults):");
        for (size_t i = 0; i < micros.size(); ++i)
            std::printf(" %.0f/%ld", micros[i], m_faults[i]);
        std::printf("\n");
    }

private:
    static long minorFaults()
    {
        rusage usage{};
        getrusage(RUSAGE_THREAD, &usage);
        return usage.ru_minflt;
    }
    bool m_on;
    long m_faultsBefore = 0;
    std::vector<long> m_faults;
};

// Trips per second over `trips` trips, and the 99th percentile of one.
inline Figures measure(int trips, const std::function<void(int trip)> &trip)
{
    using Clock = std::chrono::steady_clock;
    std::vector<double> micros;
    micros.reserve(size_t(trips));
    TripLog log;
    const Clock::time_point start = Clock::now();
    const double cpuStart = threadCpuSeconds();
    for (int i = 0; i < trips; ++i) {
        log.begin();
        const Clock::time_point before = Clock::now();
        trip(i);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - before).count());
        log.end();
    }
    log.print(micros);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double cpuSeconds = std::max(threadCpuSeconds() - cpuStart, 1e-9);
    std::sort(micros.begin(), micros.end());
    return {trips / seconds, micros[std::min(micros.size() - 1, size_t(micros.size() * 0.99))], trips / cpuSeconds};
}

// A command frame as the station network sends one: kind 0, the type id and
// the pack in its stream form.
inline QByteArray commandFrame(int type, const OvDataPack &pack)
{
    QByteArray frame;
    QDataStream out(&frame, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_12);
    out << qint32(0) << qint32(type);
    OvDataPack::writeStream(out, pack);
    return frame;
}

// The type id and pack of a received command frame; aborts on a frame that
// does not read (the bench sent it).
inline OvDataPack receivedCommand(const QByteArray &frame, int *type)
{
    QDataStream in(frame);
    in.setVersion(QDataStream::Qt_5_12);
    qint32 kind = 0, id = 0;
    in >> kind >> id;
    OvDataPack pack;
    if (!OvDataPack::tryReadStream(in, pack))
        std::abort();
    *type = id;
    return pack;
}

class Loopback
{
public:
    Loopback()
    {
        m_server.listen(QHostAddress::LocalHost);
        m_sender.connectToHost(QHostAddress::LocalHost, m_server.serverPort());
        m_sender.waitForConnected(5000);
        m_server.waitForNewConnection(5000);
        m_receiver.reset(m_server.nextPendingConnection());
        m_sender.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    }
    bool ready() const { return m_receiver && m_sender.state() == QAbstractSocket::ConnectedState; }

    QByteArray trip(const QByteArray &frame)
    {
        const quint32 length = quint32(frame.size());
        m_sender.write(reinterpret_cast<const char *>(&length), sizeof length);
        m_sender.write(frame);
        m_sender.flush();
        while (m_receiver->bytesAvailable() < qint64(sizeof length))
            m_receiver->waitForReadyRead(1000);
        quint32 incoming = 0;
        m_receiver->read(reinterpret_cast<char *>(&incoming), sizeof incoming);
        while (m_receiver->bytesAvailable() < qint64(incoming))
            m_receiver->waitForReadyRead(1000);
        return m_receiver->read(incoming);
    }

private:
    QTcpServer m_server;
    QTcpSocket m_sender;
    std::unique_ptr<QTcpSocket> m_receiver;
};

inline void writePlain(QDataStream &out, const OvDataPack &pack)
{
    out << pack.name() << quint32(pack.values().size());
    for (const auto &entry : pack.values())
        out << entry.key << entry.value;
    out << quint32(pack.childCount());
    for (const OvDataPack &child : pack.children())
        writePlain(out, child);
}

// The number of valid values read.
inline int readPlain(QDataStream &in)
{
    QString name;
    quint32 count = 0;
    in >> name >> count;
    int values = 0;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        QString key;
        QVariant value;
        in >> key >> value;
        values += value.isValid();
    }
    quint32 children = 0;
    in >> children;
    for (quint32 i = 0; i < children && in.status() == QDataStream::Ok; ++i)
        values += readPlain(in);
    return values;
}

} // namespace BenchCommandTrip
