// The central-control manager's two costs a show meets: reading the stored
// module list (20 modules of 10 groups, 10 buttons and 5 commands each) at
// start-up and on every save, and sending commands. Anchors in the same
// run: QJsonDocument's parse of the same bytes walked into plain structs,
// and bare QUdpSocket::writeDatagram calls of the same bytes to the same
// listener. Prints each round's times and the median ratio of three
// rounds; goals: reading at most 3 times the anchor, sending at least half
// its rate.
#include "common/BenchStats.h"
#include "control/centralcontrol/OvCCtrlCommandBytes.h"
#include "control/centralcontrol/OvCentralControlManager.h"
#include "invoker/InvokerHelper.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <cstdio>
#include <vector>

namespace {

constexpr int modules = 20;
constexpr int groups = 10;
constexpr int buttons = 10;
constexpr int commands = 5;
constexpr int parseRepeats = 5;
constexpr int sends = 10000;
constexpr int rounds = 3;
const QString udpText = QStringLiteral("a1 b2 0c 0d 0a");

QByteArray storedList(quint16 port)
{
    QJsonArray list;
    for (int m = 0; m < modules; ++m) {
        QJsonArray groupArray;
        for (int g = 0; g < groups; ++g) {
            QJsonArray buttonArray;
            for (int b = 0; b < buttons; ++b) {
                QJsonArray commandArray;
                for (int c = 0; c < commands; ++c)
                    commandArray.append(QJsonObject{
                        {"name", QStringLiteral("cmd %1").arg(c)}, {"guid", QStringLiteral("{c-%1-%2-%3-%4}").arg(m).arg(g).arg(b).arg(c)},
                        {"connectionType", 1}, {"address", "127.0.0.1"}, {"port", port}, {"com", "ttyUSB0"},
                        {"baudRate", 9600}, {"commandSendType", 0}, {"commandText", udpText}, {"delayTime", 100},
                        {"comDataBits", 8}, {"comStopBit", 1}, {"comParity", 0}});
                buttonArray.append(QJsonObject{{"packageName", QStringLiteral("button %1").arg(b)},
                                               {"guid", QStringLiteral("{b-%1-%2-%3}").arg(m).arg(g).arg(b)},
                                               {"commands", commandArray}});
            }
            groupArray.append(QJsonObject{{"groupName", QStringLiteral("group %1").arg(g)},
                                          {"guid", QStringLiteral("{g-%1-%2}").arg(m).arg(g)},
                                          {"commandGroups", QJsonArray()}, {"commandPackages", buttonArray}});
        }
        list.append(QJsonObject{{"moduleType", 0}, {"moduleName", QStringLiteral("module %1").arg(m)},
                                {"guid", QStringLiteral("{m-%1}").arg(m)}, {"lineMaxNum", 4}, {"orientation", 1},
                                {"visible", true}, {"imageIndex", 0}, {"commandGroups", groupArray}});
    }
    return QJsonDocument(QJsonObject{{"ModuleList", list}}).toJson(QJsonDocument::Compact);
}

// The anchor's plain tree.
struct PlainCommand
{
    QString name, guid, address, com, text;
    int connection, port, baud, sendType, delay, dataBits, stopBit, parity;
};
struct PlainButton
{
    QString name, guid;
    std::vector<PlainCommand> commands;
};
struct PlainGroup
{
    QString name, guid;
    std::vector<PlainButton> buttons;
};
struct PlainModule
{
    QString name, guid;
    int type, lineMaxNum, orientation, imageIndex;
    bool visible;
    std::vector<PlainGroup> groups;
};

std::vector<PlainModule> plainParse(const QByteArray &bytes)
{
    std::vector<PlainModule> out;
    for (const QJsonValue &m : QJsonDocument::fromJson(bytes).object().value("ModuleList").toArray()) {
        const QJsonObject mo = m.toObject();
        PlainModule module{mo.value("moduleName").toString(), mo.value("guid").toString(), mo.value("moduleType").toInt(),
                           mo.value("lineMaxNum").toInt(), mo.value("orientation").toInt(), mo.value("imageIndex").toInt(),
                           mo.value("visible").toBool(), {}};
        for (const QJsonValue &g : mo.value("commandGroups").toArray()) {
            const QJsonObject go = g.toObject();
            PlainGroup group{go.value("groupName").toString(), go.value("guid").toString(), {}};
            for (const QJsonValue &b : go.value("commandPackages").toArray()) {
                const QJsonObject bo = b.toObject();
                PlainButton button{bo.value("packageName").toString(), bo.value("guid").toString(), {}};
                for (const QJsonValue &c : bo.value("commands").toArray()) {
                    const QJsonObject co = c.toObject();
                    button.commands.push_back(
                        {co.value("name").toString(), co.value("guid").toString(), co.value("address").toString(),
                         co.value("com").toString(), co.value("commandText").toString(), co.value("connectionType").toInt(),
                         co.value("port").toInt(), co.value("baudRate").toInt(), co.value("commandSendType").toInt(),
                         co.value("delayTime").toInt(), co.value("comDataBits").toInt(), co.value("comStopBit").toInt(),
                         co.value("comParity").toInt()});
                }
                group.buttons.push_back(std::move(button));
            }
            module.groups.push_back(std::move(group));
        }
        out.push_back(std::move(module));
    }
    return out;
}

double msOf(const std::function<void()> &work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return clock.nsecsElapsed() / 1e6;
}

// Drains the listener now and then, so the kernel's buffer drops nothing
// that would make one side's writes fail.
void drain(QUdpSocket &listener)
{
    while (listener.hasPendingDatagrams())
        listener.readDatagram(nullptr, 0);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    for (const char *variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, home.path().toLocal8Bit());
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    InvokerHelper::initOnLoad();

    QUdpSocket listener;
    listener.bind(QHostAddress(QHostAddress::LocalHost), 0);
    const QByteArray stored = storedList(listener.localPort());
    std::printf("module list: %d modules, %d commands, %d bytes\n", modules, modules * groups * buttons * commands,
                int(stored.size()));

    std::vector<double> parseRatios, sendRatios;
    OvCentralControlManager manager;
    manager.load();
    CentralControl::st_CommonCmdSendStru request;
    request.connectionType = 1;
    request.commandSendType = 0;
    request.address = QStringLiteral("127.0.0.1");
    request.port = listener.localPort();
    request.commandText = udpText;
    const QByteArray bytes = *CentralControl::OvCCtrlCommandBytes::of(request);
    QUdpSocket bare;
    bare.bind(QHostAddress(QHostAddress::AnyIPv4), 0);

    for (int round = 0; round < rounds; ++round) {
        size_t anchorCount = 0, oursCount = 0;
        const double anchorMs = msOf([&] {
            for (int i = 0; i < parseRepeats; ++i)
                anchorCount += plainParse(stored).size();
        });
        const double oursMs = msOf([&] {
            for (int i = 0; i < parseRepeats; ++i)
                oursCount += OvCentralControlManager::parseModuleList(QJsonDocument::fromJson(stored).object()).size();
        });
        if (anchorCount != oursCount)
            std::printf("!! module counts differ: %zu %zu\n", oursCount, anchorCount);
        parseRatios.push_back(oursMs / anchorMs);

        int oursSent = 0, bareSent = 0;
        const double bareSendMs = msOf([&] {
            for (int i = 0; i < sends; ++i) {
                bareSent += bare.writeDatagram(bytes, QHostAddress(QHostAddress::LocalHost), listener.localPort()) == bytes.size();
                if (i % 100 == 0)
                    drain(listener);
            }
        });
        drain(listener);
        const double oursSendMs = msOf([&] {
            for (int i = 0; i < sends; ++i) {
                oursSent += manager.sendCommand(request);
                if (i % 100 == 0)
                    drain(listener);
            }
        });
        drain(listener);
        const double oursRate = oursSent / oursSendMs * 1000, bareRate = bareSent / bareSendMs * 1000;
        sendRatios.push_back(oursRate / bareRate);
        std::printf("round %d: read %.1f ms (anchor %.1f ms, ratio %.2f); send %.0f/s (anchor %.0f/s, ratio %.2f), %d and %d sent\n",
                    round + 1, oursMs / parseRepeats, anchorMs / parseRepeats, oursMs / anchorMs, oursRate, bareRate,
                    oursRate / bareRate, oursSent, bareSent);
    }
    std::printf("read: %.2f x the anchor (goal <= 3)\n", BenchStats::median(parseRatios));
    std::printf("send rate: %.2f x the anchor (goal >= 0.5)\n", BenchStats::median(sendRatios));
    return 0;
}
