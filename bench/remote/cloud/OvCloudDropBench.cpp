// DropFile of the cloud platform, in this process: the real service, its
// cloud link to an in-process platform on 127.0.0.1, the host's receiver,
// the handler and the facade, with a media library of the fixed groups.
// Figure: the time from sending a DropFile of 1 or 10 entries, each naming a
// new picture under the allowed folder, to its reply. Anchor, in the same
// run: the media library's own add of as many new pictures through the
// facade (one add command), until every item exists and has read its file
// (what a DropFile waits for before it places new media). Fifteen rounds
// (CLOUD_BENCH_ROUNDS gives more, for a profile), interleaved, each step
// started once the library has finished setting up the items of the step
// before (so no step pays for another's), and each add's files written just
// before it: an add lists the folder anew once new files came, and one
// listing made for both steps went to the anchor alone. Prints each round
// and the ratio of the medians (goal: at most 1.2).
// A second anchor adds to the bare add the round trip of a GetAllFiles on
// the same link (the socket, the routing and the reply), which a reply
// carries whatever it does.
#include "OvCloudBench.h"

#include "common/BenchStats.h"

#include "commands/OvUserCallerImpl.h"
#include "library/OvMediaLibraryManager.h"
#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"
#include "remote/OvHostMessageReceiver.h"
#include "remote/cloud/OvCloudAllowLists.h"
#include "remote/websocket/OvWebSocketResponeHandler.h"
#include "remote/websocket/OvWebSocketService.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "OvHostStageRegistry.h"
#include "invoker/InvokerHelper.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"
#include "support/OvWaitUntil.h"

#include <QDir>
#include <QElapsedTimer>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTemporaryDir>
#include <QWebSocket>
#include <QWebSocketServer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

class Platform : public QObject
{
public:
    Platform()
    {
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QWebSocketServer::newConnection, this, [this] {
            link = server.nextPendingConnection();
            connect(link, &QWebSocket::textMessageReceived, this, [this](const QString &) { ++replies; });
        });
    }
    QWebSocketServer server{QStringLiteral("bench platform"), QWebSocketServer::NonSecureMode};
    QPointer<QWebSocket> link;
    int replies = 0;
};

QStringList newPictures(const QString &folder, const QByteArray &png, const QString &stem, int count)
{
    QStringList paths;
    for (int index = 0; index < count; ++index) {
        const QString path = QStringLiteral("%1/%2-%3.png").arg(folder, stem).arg(index);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(png);
        paths.append(path);
    }
    return paths;
}

// The items an add made finish their set-up on the library's workers and
// hand it to the main thread after the add is over.
void settle(OvMediaLibraryManager &library)
{
    OvTest::turnEventsUntil([&] { return !library.initialisationsPending(); }, 30000);
    OvTest::turnEventsFor(20);
}

// The library's own add until every item exists and has read its file (a
// DropFile places new media only then: before, its size is not known);
// `existing` gets the time until the items only exist.
double bareAddMs(OvMediaLibraryManager &library, const QStringList &paths, double *existing)
{
    QStringList ids;
    for (int index = 0; index < paths.size(); ++index)
        ids.append(createGuid());
    QElapsedTimer clock;
    clock.start();
    OvUserCallerImpl::instance()->addFiles(library.groupOfType(1)->safeId(), paths, ids);
    const auto all = [&](bool read) {
        for (const QString &id : ids) {
            OvMediaItemBase *item = library.itemById(id);
            if (!item || (read && item->initState() == IS_Initialising))
                return false;
        }
        return true;
    };
    OvTest::turnEventsUntil([&] { return all(false); }, 30000);
    *existing = clock.nsecsElapsed() / 1e6;
    OvTest::turnEventsUntil([&] { return all(true); }, 30000);
    return clock.nsecsElapsed() / 1e6;
}

// From sending the command to the next frame the platform receives; the
// platform's writing of its command's text comes before.
double roundTripMs(Platform &platform, const QJsonObject &command)
{
    const int before = platform.replies;
    const QString text = QString::fromUtf8(QJsonDocument(command).toJson(QJsonDocument::Compact));
    QElapsedTimer clock;
    clock.start();
    platform.link->sendTextMessage(text);
    // On its way at once, as from a platform in a process of its own (this
    // thread would write it only when its event loop next turns).
    platform.link->flush();
    OvTest::turnEventsUntil([&] { return platform.replies > before; }, 60000);
    return clock.nsecsElapsed() / 1e6;
}

double tripMs(Platform &platform, const QString &uuid)
{
    return roundTripMs(platform, {{QStringLiteral("type"), QStringLiteral("orvane_get_devices")},
                                  {QStringLiteral("uuid"), uuid},
                                  {QStringLiteral("data"), QJsonObject()}});
}

double dropMs(Platform &platform, const QStringList &paths, const QString &uuid)
{
    QJsonArray entries;
    for (const QString &path : paths)
        entries.append(QJsonObject{{QStringLiteral("playType"), QStringLiteral("orvane_field")},
                                   {QStringLiteral("media_unc"), path},
                                   {QStringLiteral("width"), 640},
                                   {QStringLiteral("height"), 360}});
    return roundTripMs(platform, {{QStringLiteral("type"), QStringLiteral("orvane_playlist")},
                                  {QStringLiteral("uuid"), uuid},
                                  {QStringLiteral("data"), QJsonObject{{QStringLiteral("device_command_info"), entries}}}});
}

// CLOUD_BENCH_ROUNDS gives more rounds (for a profile); fifteen by default, as
// one run of seven differed from the next by up to 0.2 on a loaded machine.
int rounds()
{
    const char *text = std::getenv("CLOUD_BENCH_ROUNDS");
    return text ? std::max(1, std::atoi(text)) : 15;
}

} // namespace

int OvCloudBench::dropFigure()
{
    QTemporaryDir media;
    OvConfiger *settings = OvConfiger::instance();
    settings->setConfigValue(QLatin1String(OvCloudAllowLists::mediaRootsKey), QStringList{media.path()});
    auto *registry = new OvHostStageRegistry([](const QString &id, const QString &name) { return new OvStageItem(id, name); });
    OvStageManager::instance()->setImplementation(QSharedPointer<IStageRegistry>(registry));
    registry->prepareStages();
    OvMediaLibraryManager library;
    library.makeDefaultGroups(false);
    Platform platform;
    settings->setConfigValue(QStringLiteral("CloudPlatformAddress"),
                             QStringLiteral("127.0.0.1:%1").arg(platform.server.serverPort()));
    OvWebSocketService service([] {
        return new OvHostMessageReceiver(new OvWebSocketResponeHandler, [] { return OvWebSocketManager::shared(); });
    });
    OvMsgEngine::instance()->sendMessage(1158, std::any(), false);
    if (!OvTest::turnEventsUntil([&] { return service.cloudState() == 3 && platform.link; }, 10000)) {
        std::fprintf(stderr, "the cloud link did not come up\n");
        return 1;
    }
    QImage picture(320, 180, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
    }
    int failures = 0;
    for (int count : {1, 10}) {
        std::vector<double> bare, existing, dropped, trips;
        for (int round = 0, last = rounds(); round < last; ++round) {
            const QString stem = QStringLiteral("r%1-n%2").arg(round).arg(count);
            const QStringList bareFiles = newPictures(media.path(), png, stem + QStringLiteral("-bare"), count);
            settle(library);
            double existed = 0;
            bare.push_back(bareAddMs(library, bareFiles, &existed));
            existing.push_back(existed);
            const QStringList dropFiles = newPictures(media.path(), png, stem + QStringLiteral("-drop"), count);
            settle(library);
            trips.push_back(tripMs(platform, stem + QStringLiteral("-trip")));
            settle(library);
            dropped.push_back(dropMs(platform, dropFiles, stem));
            settle(library);
            std::printf("DropFile %2d new media, round %d: reply %.2f ms, bare add %.2f ms (items there after %.2f ms), "
                        "GetAllFiles trip %.2f ms\n",
                        count, round + 1, dropped.back(), bare.back(), existing.back(), trips.back());
        }
        const double ratio = BenchStats::median(dropped) / BenchStats::median(bare);
        std::printf("DropFile %2d new media: reply %.2f ms / bare add %.2f ms = %.2f (goal <= 1.2); "
                    "/ (bare add + trip %.2f ms) = %.2f; / items there %.2f ms = %.2f\n",
                    count, BenchStats::median(dropped), BenchStats::median(bare), ratio, BenchStats::median(trips),
                    BenchStats::median(dropped) / (BenchStats::median(bare) + BenchStats::median(trips)),
                    BenchStats::median(existing), BenchStats::median(dropped) / BenchStats::median(existing));
        failures += ratio > 1.2;
    }
    OvStageManager::instance()->setImplementation(nullptr);
    return failures;
}
