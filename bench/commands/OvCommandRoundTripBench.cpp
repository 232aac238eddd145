// A command's trip from one station to another over a loopback socket:
// typed constructor -> argument pack -> stream bytes -> socket -> pack ->
// command factory -> redo, for SetVolume and for a SysSetting of 50 keys.
// The anchor sends the same packs' contents as a bare QDataStream round trip
// (names, values and children written and read by Qt's stream alone, as the
// data-pack bench's anchor does) over the same socket in the same run.
// Prints commands per second, the 99th percentile of one trip and our
// figure over the anchor's.
#include "common/BenchStats.h"

#include "commands/GlobalCtrlSetVolume.h"
#include "commands/GlobalCtrlSysSetting.h"
#include "commands/OvSoundCardMixer.h"

#include "command/OvCommandFactory.h"
#include "datapack/OvDataPack.h"
#include "ovconfig/OvConfiger.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int TripsPerRound = 20000;
constexpr int Rounds = 3;

// The mixer's place: the bench measures the commands, not a sound card.
class SilentMixer : public OvSoundCardMixer
{
public:
    void setMute(bool) override { ++calls; }
    void setVolume(int) override { ++calls; }
    int calls = 0;
};

// One connected pair of sockets on 127.0.0.1; frames are a 32-bit length
// and the bytes.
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

// ---- ours: the command's own path
using MakeCommand = std::function<OvCMD::CommandPtr()>;

void commandTrip(Loopback &loopback, const MakeCommand &make)
{
    const OvCMD::CommandPtr sent = make();
    QByteArray frame;
    {
        QDataStream out(&frame, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_5_12);
        out << qint32(0) << qint32(sent->type());
        OvDataPack::writeStream(out, sent->args().clone());
    }
    const QByteArray received = loopback.trip(frame);
    QDataStream in(received);
    in.setVersion(QDataStream::Qt_5_12);
    qint32 kind = 0, type = 0;
    in >> kind >> type;
    OvDataPack pack;
    if (!OvDataPack::tryReadStream(in, pack))
        std::abort();
    const OvCMD::CommandPtr rebuilt = OvCMD::createCommand(type, pack);
    if (!rebuilt)
        std::abort();
    rebuilt->redo();
}

// ---- anchor: the same pack's contents through Qt's stream alone
void writePlain(QDataStream &out, const OvDataPack &pack)
{
    out << pack.name() << quint32(pack.values().size());
    for (const auto &entry : pack.values())
        out << entry.key << entry.value;
    out << quint32(pack.childCount());
    for (const OvDataPack &child : pack.children())
        writePlain(out, child);
}

int readPlain(QDataStream &in)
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

void bareTrip(Loopback &loopback, const OvDataPack &pack, int type)
{
    QByteArray frame;
    {
        QDataStream out(&frame, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_5_12);
        out << qint32(0) << qint32(type);
        writePlain(out, pack);
    }
    const QByteArray received = loopback.trip(frame);
    QDataStream in(received);
    in.setVersion(QDataStream::Qt_5_12);
    qint32 kind = 0, got = 0;
    in >> kind >> got;
    if (readPlain(in) == 0 && !pack.values().isEmpty())
        std::abort();
}

struct Figures
{
    double perSecond = 0;
    double p99Us = 0;
};

Figures measure(const std::function<void()> &trip)
{
    std::vector<double> micros;
    micros.reserve(TripsPerRound);
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < TripsPerRound; ++i) {
        const Clock::time_point before = Clock::now();
        trip();
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - before).count());
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::sort(micros.begin(), micros.end());
    return {TripsPerRound / seconds, micros[size_t(micros.size() * 0.99)]};
}

void compare(const char *name, Loopback &loopback, const MakeCommand &make)
{
    const OvCMD::CommandPtr sample = make();
    const OvDataPack pack = sample->args().clone();
    std::vector<double> oursRate, oursP99, bareRate, bareP99;
    for (int round = 0; round < Rounds; ++round) {
        const Figures bare = measure([&] { bareTrip(loopback, pack, sample->type()); });
        const Figures ours = measure([&] { commandTrip(loopback, make); });
        bareRate.push_back(bare.perSecond);
        bareP99.push_back(bare.p99Us);
        oursRate.push_back(ours.perSecond);
        oursP99.push_back(ours.p99Us);
    }
    const double rate = BenchStats::median(oursRate), anchorRate = BenchStats::median(bareRate);
    const double p99 = BenchStats::median(oursP99), anchorP99 = BenchStats::median(bareP99);
    std::printf("%-22s ours %9.0f cmd/s p99 %7.1f us | bare QDataStream %9.0f /s p99 %7.1f us | "
                "time ratio %.2f, p99 ratio %.2f\n",
                name, rate, p99, anchorRate, anchorP99, anchorRate / rate, p99 / anchorP99);
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir settingsRoot;
    OvConfiger::setDefaultRegRoot(settingsRoot.path());
    QCoreApplication app(argc, argv);
    SilentMixer mixer;
    OvSoundCardMixer::install(&mixer);
    OvConfiger::instance()->setConfigValue(QStringLiteral("Mute"), false);

    Loopback loopback;
    if (!loopback.ready()) {
        std::fprintf(stderr, "no loopback connection\n");
        return 1;
    }
    QVariantMap fifty;
    for (int key = 0; key < 50; ++key)
        fifty.insert(QStringLiteral("RT_BenchKey%1").arg(key, 2, 10, QLatin1Char('0')), key * 3);

    std::printf("%d trips per round, median of %d rounds (ratios: ours / anchor, goal <= 2)\n", TripsPerRound, Rounds);
    compare("SetVolume(40)", loopback, [] { return std::make_shared<CmdImpl::GlobalCtrl::SetVolume>(40); });
    compare("SysSetting(50 keys)", loopback, [&fifty] { return std::make_shared<CmdImpl::GlobalCtrl::SysSetting>(fifty); });
    OvSoundCardMixer::install(nullptr);
    return 0;
}
