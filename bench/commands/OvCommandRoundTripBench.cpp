// A command's trip from one station to another over a loopback socket:
// typed constructor -> argument pack -> stream bytes -> socket -> pack ->
// command factory -> redo, for SetVolume and for a SysSetting of 50 keys.
// The anchor sends the same packs' contents as a bare QDataStream round trip
// (names, values and children written and read by Qt's stream alone, as the
// data-pack bench's anchor does) over the same socket in the same run.
// Prints commands per second, the 99th percentile of one trip and our
// figure over the anchor's.
#include "common/BenchCommandTrip.h"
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

using BenchCommandTrip::Loopback;

// ---- ours: the command's own path
using MakeCommand = std::function<OvCMD::CommandPtr()>;

void commandTrip(Loopback &loopback, const MakeCommand &make)
{
    const OvCMD::CommandPtr sent = make();
    int type = 0;
    const OvDataPack pack =
        BenchCommandTrip::receivedCommand(loopback.trip(BenchCommandTrip::commandFrame(sent->type(), sent->args().clone())), &type);
    const OvCMD::CommandPtr rebuilt = OvCMD::createCommand(type, pack);
    if (!rebuilt)
        std::abort();
    rebuilt->redo();
}

// ---- anchor: the same pack's contents through Qt's stream alone
using BenchCommandTrip::readPlain;
using BenchCommandTrip::writePlain;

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

using BenchCommandTrip::Figures;

Figures measure(const std::function<void()> &trip)
{
    return BenchCommandTrip::measure(TripsPerRound, [&trip](int) { trip(); });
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
