// Two figures of the remote-control service, each beside an anchor measured
// in the same run, three rounds each, and the median ratio:
// - GetMediaLibs for media libraries of 1,000 and 10,000 items (the
//   handler's walk of the tree and its indented rendering) beside the bare
//   QJsonDocument indented rendering of the same reply (goal <= 1.5);
// - the notifications of a burst of 1,000 bus messages 1601 (an item added
//   to a visible group) until the signed-in client on 127.0.0.1 has all
//   1,000 frames, beside the same count of the same frames sent by a bare
//   QWebSocketServer to a client in the same process (goal <= 2).
#include "common/BenchStats.h"

#include "remote/OvHostMessageReceiver.h"
#include "remote/websocket/OvWebSocketResponeHandler.h"
#include "remote/websocket/OvWebSocketService.h"
#include "smalldialogs/OvCloudControlUserList.h"
#include "smalldialogs/OvCloudUserPasswords.h"

#include "library/OvMediaLibraryManager.h"
#include "media/E_MediaType.h"
#include "media/OvFileMediaItem.h"
#include "media/OvMediaGroup.h"
#include "media/st_MediaInfoStru.h"

#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int rounds = 3;
constexpr int burst = 1000;

// Turns events until done or the time is up.
bool turnUntil(const std::function<bool()> &done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

// A client that counts the frames it receives.
struct CountingClient
{
    explicit CountingClient(quint16 port)
    {
        QObject::connect(&socket, &QWebSocket::textMessageReceived, [this](const QString &text) {
            ++frames;
            last = text;
        });
        socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port)));
        turnUntil([this] { return socket.state() == QAbstractSocket::ConnectedState; }, 5000);
    }
    QWebSocket socket;
    int frames = 0;
    QString last;
};

void fillLibrary(OvMediaLibraryManager &library, OvMediaGroup *group, int items)
{
    // Groups of 100, as an imported folder tree would give.
    OvMediaGroup *folder = nullptr;
    for (int n = 0; n < items; ++n) {
        if (n % 100 == 0)
            folder = library.createGroup(createGuid(), QStringLiteral("folder %1").arg(n / 100), 1, group, -1, false, true);
        auto item = std::make_shared<OvFileMediaItem>(MT_Video, createGuid(), QStringLiteral("/media/clip%1.mp4").arg(n));
        item->record()->name = QStringLiteral("片段 %1").arg(n);
        library.addItem(folder, item);
    }
}

void libraryFigure(OvMediaLibraryManager &library, OvMediaGroup *media, int items)
{
    fillLibrary(library, media, items);
    items = library.itemCount();
    OvWebSocketResponeHandler handler;
    handler.setIdentificationID(QStringLiteral("bench"));
    const QJsonObject request{{QStringLiteral("OrvaneMsg"), QStringLiteral("OrvaneMsg_GetMediaLibs")}};
    const QJsonObject reply = QJsonDocument::fromJson(handler.onResponeGetMediaLibs(request).toUtf8()).object();
    const int repeats = items >= 10000 ? 5 : 30;
    std::vector<double> ratios;
    std::printf("GetMediaLibs, %d items (ms per reply)\n", items);
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        qint64 size = 0;
        for (int n = 0; n < repeats; ++n)
            size += QJsonDocument(reply).toJson(QJsonDocument::Indented).size();
        const double bare = double(clock.nsecsElapsed()) / 1e6 / repeats;
        clock.restart();
        for (int n = 0; n < repeats; ++n)
            size += handler.onResponeGetMediaLibs(request).size();
        const double ours = double(clock.nsecsElapsed()) / 1e6 / repeats;
        ratios.push_back(ours / bare);
        std::printf("round %d: ours %.2f | bare rendering %.2f | ratio %.2f (%lld bytes)\n", round + 1, ours, bare,
                    ours / bare, size / (2 * repeats));
    }
    std::printf("GetMediaLibs %d items: median ratio ours/bare %.2f (goal <= 1.5)\n", items, BenchStats::median(ratios));
    std::fflush(stdout);
}

// The bare frames: a server in this process sends the notification text
// `count` times to its one client.
double bareFrames(const QString &frame, int count)
{
    QWebSocketServer server(QStringLiteral("anchor"), QWebSocketServer::NonSecureMode);
    server.listen(QHostAddress::LocalHost, 0);
    QWebSocket *peer = nullptr;
    QObject::connect(&server, &QWebSocketServer::newConnection, [&] { peer = server.nextPendingConnection(); });
    CountingClient client(server.serverPort());
    turnUntil([&] { return peer != nullptr; }, 5000);
    if (!peer)
        return 0;
    QElapsedTimer clock;
    clock.start();
    for (int n = 0; n < count; ++n)
        peer->sendTextMessage(frame);
    turnUntil([&] { return client.frames >= count; }, 60000);
    return double(clock.nsecsElapsed()) / 1e6;
}

void notificationFigure(OvWebSocketService &service, OvMediaLibraryManager &library, OvMediaGroup *media)
{
    CountingClient pad(service.serverPort());
    pad.socket.sendTextMessage(QStringLiteral(
        R"({"OrvaneMsg":"OrvaneMsg_Authentication","identificationID":"a","params":{"username":"admin","password":"pw","deviceid":"bench"}})"));
    turnUntil([&] { return pad.frames >= 1; }, 10000);
    auto item = std::make_shared<OvFileMediaItem>(MT_Video, createGuid(), QStringLiteral("/media/burst.mp4"));
    library.addItem(media, item);
    turnUntil([&] { return pad.frames >= 2; }, 5000);
    std::vector<double> ratios;
    std::printf("Notifications of %d bus messages 1601 (ms per burst)\n", burst);
    for (int round = 0; round < rounds; ++round) {
        const int before = pad.frames;
        QElapsedTimer clock;
        clock.start();
        for (int n = 0; n < burst; ++n)
            OvMsgEngine::instance()->sendPointer(1601, static_cast<void *>(item.get()), false);
        turnUntil([&] { return pad.frames >= before + burst; }, 60000);
        const double ours = double(clock.nsecsElapsed()) / 1e6;
        const double bare = bareFrames(pad.last, burst);
        ratios.push_back(bare > 0 ? ours / bare : 0);
        std::printf("round %d: ours %.1f (%d frames) | bare frames %.1f | ratio %.2f\n", round + 1, ours,
                    pad.frames - before, bare, ratios.back());
    }
    std::printf("Notifications: median ratio ours/bare %.2f (goal <= 2)\n", BenchStats::median(ratios));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    for (const char *variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "HOME"})
        qputenv(variable, home.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.info=false\n*.debug=false\n*.warning=false"));
    OvConfiger *settings = OvConfiger::instance();
    settings->setConfigValue(QStringLiteral("CouldControlEnable"), true);
    settings->setConfigValue(QStringLiteral("OrvaneDeviceRole"), 1);
    settings->setConfigValue(QStringLiteral("RemoteControlPort"), 0);
    OvCloudControlUserList::save(*settings, OvCloudControlUserList::Users(
                                                {{QStringLiteral("admin"), OvCloudUserPasswords::hashPassword(QStringLiteral("pw"), 1000), 7}}));
    OvWebSocketService service([] {
        return new OvHostMessageReceiver(new OvWebSocketResponeHandler, [] { return OvWebSocketManager::shared(); });
    });
    OvMsgEngine::instance()->sendMessage(1158, std::any(), false);
    if (!service.isListening()) {
        std::fprintf(stderr, "no server\n");
        return 1;
    }
    {
        OvMediaLibraryManager library;
        library.makeDefaultGroups(false);
        OvMediaGroup *media = library.groupOfType(OvMediaLibraryManager::mediaGroupType);
        libraryFigure(library, media, 1000);
        // 9,000 more make 10,000.
        libraryFigure(library, library.createGroup(createGuid(), QStringLiteral("large"), 1, media, -1, false, true), 9000);
        notificationFigure(service, library, media);
    }
    OvMsgEngine::instance()->sendMessage(1159, std::any(), false);
    return 0;
}
